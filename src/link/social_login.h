#pragma once

#include <functional>
#include <string>

#include "base/lifetime.h"

namespace velmora {

/// Opens the social sign-in of the Lorvik edition. The callback gets the user's id, and runs only on success.
void askForSocialLogin(Owner owner, std::function<void(const std::string& userId)> onLoggedIn);

}  // namespace velmora
