/*
 * Builds the cells that show a skill book, as display pieces without a tap of their own, and
 * writes the book's level where a cell would print its count.
 */
#include "modules/forge/library_parts.h"

#include <fmt/format.h>

#include "base/error.h"
#include "data/book_data.h"
#include "host/scene/button.h"
#include "host/scene/label.h"

namespace velmora {

std::string bookLevelText(const PropItem& cell, Amount) {
    const PropInfoPtr& book = cell.getPropInfo();
    return book ? "LV " + std::to_string(bookLevel(*book->dynamicData)) : "";
}

Ref<PropItem> bookCell(const PropInfoPtr& book, Size size, bool withLevel, bool withBadge) {
    PropItemParam param{.itemSize = size, .equipStatusEnabled = withBadge, .equipCallback = [](Id id) {
                            return BookData::isEquiped(id) != nullptr;
                        }};
    // The cell prints whatever this callback returns, so an empty string is how the count is left
    // out.
    param.numFormatCallback = withLevel ? bookLevelText : [](const PropItem&, Amount) { return std::string(); };
    const auto cell = makeNode<PropItem>(WareHouseData::getPropItemData(book), param);
    cell->getButton().setTouchEnabled(false);
    return cell;
}

}  // namespace velmora
