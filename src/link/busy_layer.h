#pragma once

#include <functional>
#include <string>

#include "base/lifetime.h"

// What stands between the player and the game while the server is awaited.

namespace velmora {

/// The busy layer is unseen and swallows touches. Showing it also removes a retry popup that is left on it.
void sysTouchSwallowLayerVisible(bool visible);
/// Calls back at the next tap while the busy layer is shown, also when a popup or the guide takes that tap.
void onNextTapWhileBusy(std::function<void()> callback);
/// Whether such a tap is awaited, as after a reply that was damaged on its way.
bool awaitsTapWhileBusy();

/// Tells that the connection is lost, on the busy layer, which must be shown. The button removes it and runs `retry`.
void TryAgainPopup(std::function<void()> retry);

void showRotatingMum();
/// A notice above every popup. When the first one shown had the code of an ended session, its button ends the game.
void sysNetConnectFaildedEnter(const std::string& text, int code);
/// A red veil that swallows touches.
void sysTouchLayerVisible(bool visible);

}  // namespace velmora
