#pragma once

#include "components/prop_item.h"
#include "host/ui.h"

namespace velmora {

/// Fills the holder with the cell of one item, in place of whatever it held. A count of 0 is not shown.
PropItem& showItemIn(Node& holder, Id propId, Amount count = 0);

/// A link of a chain of recipes, with an arrow to the next.
class ArrowPropItem final : public PropItem {
public:
    /// The room that the arrow takes beside the cell.
    static constexpr float kArrowWidth = 19;

    ArrowPropItem(Id propId, float side);

    void hideArrow() { _arrow.setVisible(false); }

private:
    Sprite& _arrow;
};

/// A material of a recipe, above the count that the player owns and the count that is needed.
class ComPropItem final : public PropItem {
public:
    ComPropItem(const PropCount& material, PropItemParam param);

    /// Takes the count that is needed, and reads the owned one again.
    void setCount(Amount needed) override;

private:
    Label& _owned;
    Label& _needed;
};

}  // namespace velmora
