#pragma once

#include <string_view>

#include "base/notification.h"
#include "core/routes/route.h"

namespace velmora {

/// Posted on the way back to the login screen after an SDK's logout; a battle on show exits.
inline constexpr Notification<> NotifycationBattleExitBySDK{"NotifycationBattleExitBySDK"};
/// Posted when the exit dialog closes; a battle on show leaves its pause.
inline constexpr Notification<> NotifycationPlayerCancelExitGame{"NotifycationPlayerCancelExitGame"};

/// The login screen, the settings panel and the ways out of the game.
struct SessionRoutes {
    void (*LoginLayerEnter)() = notAvailable;
    /// Opens the panel that binds the game to an account.
    void (*loginAccount)() = notAvailable;

    void (*ConfigLayerEnter)() = notAvailable;
    /// Closes the settings panel, if it is open, as its own button would.
    void (*onConfigExitClick)() = doNothing;

    /// Takes the signed-in player's whole state from the server again, and starts from the home screen.
    void (*fetchPlayerAgain)() = doNothing;
    /// With "0", logs out and restarts the game.
    void (*logoutFromUserCenter)(std::string_view result) = doNothing;
    /// Asks whether to leave the game, as the back key does.
    void (*ExitGame)() = doNothing;
    /// Ends the game the edition's way.
    void (*SureExitGame)() = doNothing;
};

}  // namespace velmora
