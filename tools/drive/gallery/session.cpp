/*
 * Pictures the screens around a session: the login of a first launch, the login of two other
 * editions, the settings panel, and the popups for a refused request or a lost connection. Each
 * function plays one page from a newly started game, and the GalleryPage objects at the end tie it
 * to a name and a starting player.
 */
#include "core/routes/session.h"

#include "base/settings.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "link/busy_layer.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

void showLogin(Gallery& game) {
    fakeRegions(
        R"([{"name":"Last Light","status":1},{"name":"Ember Watch","status":1},{"name":"Iron Dawn","status":0}])");
    game.wait(1.5);
    game.picture("logo");
    game.untilShown("mWebDone");
    game.settle();
    game.picture("announcement");
    game.tap("mWebDone");
    game.picture("screen");
    game.tap("mRegionButton");
    game.picture("regions");
}

void showEditions(Gallery& gallery) {
    for (const auto& [edition, name] :
         {std::pair{"SDK_NUSK_ANDROID", "login-types"}, {"SDK_LORVIK_ANDROID", "social"}}) {
        // Set before the relaunch, so that the new run starts under this edition.
        use<Settings>().set("edition", edition);
        gallery.relaunch();
        gallery.untilShown("mWebDone");
        gallery.tap("mWebDone");
        gallery.picture(name);
    }
}

void showSettings(Gallery& game) {
    game.tap("headClickLayer");
    game.tap("mConfigLunch");
    game.picture("panel");
    game.tap("mConfigExchange");
    game.tap("mGiftCodeField");
    game.type("WELCOMETOVELMORA");
    game.picture("gift-code");
    game.tap("backButton");
    game.tap("mChangeNameBtn");
    game.picture("rename");
    game.tap("mRenameCancel");
    game.tap("mConfigBind");
    game.picture("user-centre");
    game.tap("mWebDone");
    use<SessionRoutes>().loginAccount();
    game.picture("account");
}

void showTrouble(Gallery& game) {
    game.back();
    game.picture("exit");
    game.tap("backButton");
    // Arranged before the request goes out, as the refusal has to be waiting for it.
    fakeRefusal("user/power", 1000);
    sendRequestToServerPost(UserPowerRequest{});
    game.settle();
    game.picture("refusal");
    game.tap("doneButton");
    sysNetConnectFaildedEnter("The server is closed for maintenance.", 0);
    game.picture("notice");
    // The retry popup is awaited below by this same button, so a notice still on show would end
    // that wait at once.
    game.tap("mNetButton");
    game.setNetworkDown(true);
    sendRequestToServerPost(UserPowerRequest{});
    game.untilShown("mNetButton");
    game.picture("retry");
}

// Login pages need a fresh start, since a veteran begins signed in.
const GalleryPage login("login", Start::fresh, showLogin);
const GalleryPage editions("login-editions", Start::fresh, showEditions);
const GalleryPage settings("settings", Start::veteran, showSettings);
const GalleryPage trouble("link", Start::veteran, showTrouble);

}  // namespace
}  // namespace velmora
