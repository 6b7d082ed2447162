/*
 * Opens the Facebook login through the edition bridge and turns its JSON answer into a plain user
 * id.
 */
#include "link/social_login.h"

#include "base/json.h"
#include "host/native/edition_bridge.h"

namespace velmora {

void askForSocialLogin(Owner owner, std::function<void(const std::string&)> onLoggedIn) {
    const auto onResult = [onLoggedIn = std::move(onLoggedIn)](const std::string& text) {
        const Json result = Json::tryParse(text).value_or(Json());
        const auto userId = result["userId"].asText();
        // A ret of 0 is not enough without a userId text; other answers end here unreported.
        if (result["ret"].asInteger() == 0 && userId) onLoggedIn(*userId);
    };
    EditionBridge::callStaticMethod(
        EditionBridge::FacebookLogin{.onResult = {std::move(owner), onResult}, .flag = true});
}

}  // namespace velmora
