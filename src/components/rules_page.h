#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/boards.h"
#include "host/scene/node.h"

namespace velmora {

/// A heading across a page of the big popup.
Ref<Node> makePageHeading(std::string_view key);
/// The same texts in one left-aligned label, each followed by a line break.
Ref<Node> makePageLines(std::string_view keyPrefix, int count);

/// Shows the blocks beneath one another in the big popup, in a view of the given size. They scroll only when they do
/// not fit.
void showBigPage(const std::string& title, const std::vector<Ref<Node>>& blocks, Size viewSize = kBigPopupContentSize);

}  // namespace velmora
