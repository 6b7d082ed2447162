#pragma once

#include <string>
#include <string_view>

#include "components/prop_item.h"
#include "core/layout_parts.h"

namespace velmora {

class Label;

/// "LV " and the level of the book in the cell, in place of its count.
std::string bookLevelText(const PropItem& cell, Amount);
/// A cell that only shows a book, at that size.
Ref<PropItem> bookCell(const PropInfoPtr& book, Size size, bool withLevel, bool withBadge);

}  // namespace velmora
