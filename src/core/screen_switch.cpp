/*
 * Takes the player from one full screen to another by queuing exit and enter steps as actions on
 * the UI layer. Both ways in, the plain switch and the dialog stack, check that the target is
 * available before they change anything. The stack changes during the call, while the screens
 * change later, when the queued steps run. The record of the current screen holds an owner, so its
 * exit stops counting once that owner has ended.
 */
#include "core/screen_switch.h"

#include <utility>

#include "core/layers.h"
#include "host/errors.h"
#include "host/native/device_platform.h"
#include "host/notifications.h"

namespace velmora {
namespace {

constexpr float kSwitchDelay = 0.01f;

struct CurrentScreen {
    Owner owner;
    ExitFunc exit = nullptr;
};

void setBusyIndicator(bool on) { use<NotificationCenter>().post(NotifycationDeviceSetModule, {.module = on ? 1 : 0}); }

}  // namespace

void sysLoadingLayerEnter(bool show) {
    if (show) setBusyIndicator(true);
}

void sysLoadingLayerExit() { setBusyIndicator(false); }

void UILayerSwitch(std::function<void()> exit, std::function<void()> enter) {
    // A fault in the old screen's exit must not leave the player with no screen at all.
    uiLayer().run(
        act::sequence({act::call([] { sysLoadingLayerEnter(); }), act::delay(kSwitchDelay),
                       act::call([exit = std::move(exit)] { guarded(exit); }),
                       act::call([enter = std::move(enter)] { guarded(enter); }), act::call(sysLoadingLayerExit)}));
}

void enterFullScreen(Owner screen, ExitFunc exit) {
    // A switch that already ran the old exit and ended its owner finds null here, so that screen
    // is not left twice.
    if (CurrentExitFunc()) leaveCurrentScreen();
    use<CurrentScreen>() = {std::move(screen), exit};
}

ExitFunc CurrentExitFunc() {
    const auto& current = use<CurrentScreen>();
    return current.owner.alive() ? current.exit : nullptr;
}

void leaveCurrentScreen() {
    if (const ExitFunc exit = CurrentExitFunc()) exit();
    ClearUILayer();
}

bool switchToScreen(const ScreenRecord& to) {
    if (!to.available()) {
        showNotAvailable();
        return false;
    }
    UILayerSwitch(leaveCurrentScreen, [to] { to.enter(); });
    return true;
}

void DialogManager::popupUI(const ScreenRecord& from, const ScreenRecord& to) {
    if (!to.available()) return showNotAvailable();
    _stack.push_back({from, to});
    _swichUI(from, to);
}

void DialogManager::returnPre() {
    if (_stack.empty()) return;
    // The entry is moved out first because pop_back destroys the element in the vector.
    const Entry top = std::move(_stack.back());
    _stack.pop_back();
    _swichUI(top.to, top.from);
}

void DialogManager::removeShownUI() {
    const ExitFunc shown = CurrentExitFunc();
    if (shown && !_stack.empty() && _stack.back().to.exit == shown) _stack.pop_back();
}

void DialogManager::_swichUI(const ScreenRecord& leave, const ScreenRecord& enter) {
    const auto exitStep = [exit = leave.exit] {
        if (exit) exit();
    };
    // Both records are captured by value: in returnPre they belong to a local entry that is gone
    // when this step runs.
    UILayerSwitch(exitStep, [this, leave, enter] {
        _from = leave;
        // Guarded on its own so that a fault while entering still reaches the reset of _from.
        guarded([&] { enter.enter(); });
        _from.reset();
    });
}

}  // namespace velmora
