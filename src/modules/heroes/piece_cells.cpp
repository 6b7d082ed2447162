#include "modules/heroes/piece_cells.h"

#include "core/node_util.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

constexpr float kCountSize = 20;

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
    _arrow.setPosition(side + kArrowWidth / 2, side / 2);
}

ComPropItem::ComPropItem(const PropCount& material, PropItemParam param)
    : PropItem(PropItemData{.prop_id = material.prop_id}, std::move(param)), _counts(add<Stack>(Stack::kRow, Point{})) {
    _counts.setAnchor({0.5f, 1});
    _counts.setPosition(size().width / 2, 2);
    setCount(material.num);
}

void ComPropItem::setCount(Amount needed) {
    const Amount owned = getData() ? use<WareHouseData>().getUserPropCount(getData()->prop_id) : 0;
    _counts.removeAllChildren();
    _counts.addChild(makeLabel(std::to_string(owned), kCountSize, owned < needed ? COLOR_RED : COLOR_WHITE));
    _counts.addChild(makeLabel("/" + std::to_string(needed), kCountSize));
}

}  // namespace velmora
