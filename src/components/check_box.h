#pragma once

#include <functional>

#include "host/scene/node.h"

namespace velmora {

struct CheckBoxParam {
    bool selected = false;
    /// A touch can only select the box; the screen deselects the others of its group.
    bool radioType = false;
    std::function<void(bool selected)> changedCallback;
};

/// Makes a check box of a node that takes the touches and a tick that shows while it is selected.
class DBCheckBox {
public:
    DBCheckBox(Node& triggerLayer, Node& stateTarget, CheckBoxParam param = {});
    DBCheckBox(const DBCheckBox&) = delete;
    DBCheckBox& operator=(const DBCheckBox&) = delete;

    bool getSelected() const { return _param.selected; }
    int getState() const { return getSelected() ? 1 : 0; }
    /// As a touch would, with the callback; nothing when the state is the same.
    void setSelected(bool selected);
    /// Without the callback.
    void deselectQuietly();
    /// Changes the tick alone.
    void setStateVisible(bool visible) { _stateTarget->setVisible(visible); }

private:
    Handle<> _stateTarget;
    CheckBoxParam _param;
    Lifetime _alive;
};

}  // namespace velmora
