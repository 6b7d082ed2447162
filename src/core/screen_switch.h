#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/lifetime.h"
#include "core/routes/route.h"

namespace velmora {

/// Turns the device's busy indicator on, unless `show` is false. Calls are not counted.
void sysLoadingLayerEnter(bool show = true);
void sysLoadingLayerExit();

/// Runs `exit` and then `enter` within one frame, two frames from now, with the busy indicator on meanwhile.
void UILayerSwitch(std::function<void()> exit, std::function<void()> enter);

/// Makes a full screen the current one for as long as `screen` lasts. One that is still on show is left first.
/// DrevokUIBase does this for every screen that is given an `exit`.
void enterFullScreen(Owner screen, ExitFunc exit);
/// The exit of the full screen on show, or null.
ExitFunc CurrentExitFunc();
/// Runs the exit of the full screen on show, and destroys whatever panels and popups lie over it.
void leaveCurrentScreen();

/// Switches from whatever is on show to that screen, outside the screen stack; `switchToScreen({})` goes home.
/// When the screen is not available it says so, leaves everything as it is, and answers false.
bool switchToScreen(const ScreenRecord& to);

/// The stack of screens that lead back to where they were opened from.
class DialogManager {
public:
    /// As `switchToScreen`, a screen that is not available changes nothing.
    void popupUI(const ScreenRecord& from, const ScreenRecord& to);
    /// Goes back to the screen that the top one was opened from, built anew. Nothing when the stack is empty.
    void returnPre();

    /// Drops the top entry, without a switch, when it leads to the screen with that enter function.
    template <class... Param>
    void removeUI(void (*enter)(Param...)) {
        if (!_stack.empty() && _stack.back().to.entersBy(enter)) _stack.pop_back();
    }
    /// Drops the top entry when it leads to the full screen on show: for a way out of that screen that passes the
    /// stack by, so that no later back returns to a screen that was left that way.
    void removeShownUI();

    /// While the stack is entering a screen: the screen just left. Null at any other time.
    const ScreenRecord* from() const { return _from ? &*_from : nullptr; }

private:
    struct Entry {
        ScreenRecord from;
        ScreenRecord to;
    };

    void _swichUI(const ScreenRecord& leave, const ScreenRecord& enter);

    std::vector<Entry> _stack;
    std::optional<ScreenRecord> _from;
};

}  // namespace velmora
