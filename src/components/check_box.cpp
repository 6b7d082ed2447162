/*
 * Turns touches on one node into a selected state shown by another, and reports each change
 * through a callback.
 */
#include "components/check_box.h"

namespace velmora {

DBCheckBox::DBCheckBox(Node& triggerLayer, Node& stateTarget, CheckBoxParam param)
    : _stateTarget(stateTarget), _param(std::move(param)) {
    setStateVisible(_param.selected);
    const auto toggle = [this, box = _alive.owner()](const Touch&) {
        // The touch handler belongs to the node and may outlive the box, so it checks that the box
        // is alive before using it.
        if (box.alive()) setSelected(_param.radioType || !_param.selected);
    };
    triggerLayer.setTouchHandler({.priority = triggerLayer.touchPriority(), .swallow = false, .began = toggle});
}

void DBCheckBox::setSelected(bool selected) {
    if (selected == _param.selected) return;
    _param.selected = selected;
    setStateVisible(selected);
    // Called through a copy, since the callback may destroy the box and `_param` with it.
    if (const auto callback = _param.changedCallback) callback(selected);
}

void DBCheckBox::deselectQuietly() {
    _param.selected = false;
    setStateVisible(false);
}

}  // namespace velmora
