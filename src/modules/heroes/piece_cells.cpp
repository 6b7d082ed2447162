#include "modules/heroes/piece_cells.h"

#include <cmath>

#include "core/node_util.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

/// The arrow's left end, in the points of a cell of the standard size.
constexpr Point kArrowStart{115, 60};
/// Of the counts under a material: the owned one ends here, and the needed one follows it.
constexpr Point kCountsJoin{57, -22};
constexpr float kCountSize = 28;

}  // namespace

PropItem& showItemIn(Node& holder, Id propId, Amount count) {
    holder.removeAllChildren();
    auto& cell =
        holder.add<PropItem>(PropItemData{.prop_id = propId, .num = count}, PropItemParam{.itemSize = holder.size()});
    cell.getButton().setTouchEnabled(false);
    return cell;
}

ArrowPropItem::ArrowPropItem(Id propId, float side)
    : PropItem(PropItemData{.prop_id = propId}, {.itemSize = Size{side, side}}),
      _arrow(add<Sprite>("make_fabric02.png")) {
    _arrow.setAnchor({0, 0.5F});
    _arrow.setPosition(kArrowStart * (side / ITEM_SIZE.width));
}

ComPropItem::ComPropItem(const PropCount& material, PropItemParam param)
    : PropItem(PropItemData{.prop_id = material.prop_id}, std::move(param)),
      _owned(addChild(makeLabel({}, kCountSize * cellScale()))),
      _needed(addChild(makeLabel({}, kCountSize * cellScale()))) {
    _owned.setAnchor({1, 0.5F});
    _needed.setAnchor({0, 0.5F});
    // The two read as one text: the needed count's letters follow the owned count's, each label's outline margin
    // under its neighbour's.
    const float margin = std::ceil(_owned.style().outline);
    _owned.setPosition(inIcon(kCountsJoin));
    _needed.setPosition(inIcon(kCountsJoin) - Point{2 * margin, 0});
    setCount(material.num);
}

void ComPropItem::setCount(Amount needed) {
    const Amount owned = getData() ? use<WareHouseData>().getUserPropCount(getData()->prop_id) : 0;
    _owned.setText(std::to_string(owned));
    _owned.setColor(owned < needed ? COLOR_RED : COLOR_WHITE);
    _needed.setText("/" + std::to_string(needed));
}

}  // namespace velmora
