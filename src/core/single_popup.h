#pragma once

#include "base/scope.h"
#include "core/node_effects.h"
#include "core/popup_stack.h"

namespace velmora {

/// A popup built in code of which at most one is open: a second call changes the open one.
/// `Popup` is a node of the design size that builds itself in `build()`; it ends, with all that it holds, when it
/// has popped out or the popup layer is cleared.
template <class Popup>
class SinglePopup : public Node {
public:
    /// Null from the moment it starts to close.
    static Popup* find() {
        Popup* popup = use<Slot>().popup.get();
        return popup && isPopupOpen(popup->parent()) ? popup : nullptr;
    }

    /// The open one, else a new one.
    static Popup& show(bool popIn = true) {
        if (Popup* open = find()) return *open;
        AddCommonPopupSwallowLayer();
        Node& content = AddCommonPopupContentLayer();
        Popup& popup = content.add<Popup>();
        use<Slot>().popup = popup;
        popup.setSize(content.size());
        popup.build();
        if (popIn) PopubShow(content);
        content.setVisible(true);
        return popup;
    }

protected:
    /// Then runs each action that is not empty.
    void close(std::initializer_list<std::function<void()>> actions = {}) {
        if (!isPopupOpen(parent())) return;
        closePopup(*parent());
        for (const auto& action : actions) {
            if (action) action();
        }
    }

private:
    struct Slot {
        Handle<Popup> popup;
    };
};

}  // namespace velmora
