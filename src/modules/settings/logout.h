#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The settings panel's account button: logs out, or binds the game to an account, as the edition does it.
void onConfigBackClick();
std::string backButtonTitle();
/// Opens the edition's user centre.
void onConfigBindClick();

/// With "0", logs out and restarts the game.
void logoutFromUserCenter(std::string_view result);

}  // namespace velmora
