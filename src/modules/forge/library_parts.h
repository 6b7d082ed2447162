#pragma once

#include <string>
#include <string_view>

#include "components/prop_item.h"

namespace velmora {

class Label;

/// The Library's pages and rows find their parts by tag. A missing one is an error that names it.
Node& partOf(Node& parent, int tag);
Label& labelOf(Node& parent, int tag);

/// "LV " and the level of the book in the cell, in place of its count.
std::string bookLevelText(const PropItem& cell, Amount);
/// A cell that only shows a book, at that size.
Ref<PropItem> bookCell(const PropInfoPtr& book, Size size, bool withLevel, bool withBadge);

}  // namespace velmora
