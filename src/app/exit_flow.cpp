/*
 * Handles leaving the game: ExitGame chooses by edition between the SDK's exit, the helper's
 * question and the game's own popup. The helper's reply reaches SureExitGameSDK, where "0" ends
 * the game and anything else is ignored. A yes in the popup goes to SureExitGame, which for one
 * edition asks the helper as well.
 */
#include "app/exit_flow.h"

#include "core/dialogs.h"
#include "core/routes/guide.h"
#include "core/routes/session.h"
#include "host/director.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "host/notifications.h"
#include "modules/login/post_login.h"

namespace velmora {
namespace {

void endGame() {
    use<DevicePlatform>().exitSdk();
    use<Director>().end();
}

void SureExitGameSDK(const std::string& answer) {
    if (answer == "0") endGame();
}

void askHelperToExit() {
    EditionBridge::callStaticMethod(
        EditionBridge::ExitGame{.helper = helperClassOf(currentEdition()), .onResult = {wholeRun(), SureExitGameSDK}});
}

void CancelExitGame() {
    use<Director>().resume();
    use<NotificationCenter>().post(NotifycationPlayerCancelExitGame);
}

}  // namespace

void ExitGame() {
    if (!hasEnteredGame() || use<GuideRoutes>().getCurGuideIndexGL() < kGuideOver) return;
    switch (currentEdition()) {
        case Edition::pirl: return use<DevicePlatform>().exitSdk();
        case Edition::geld: return askHelperToExit();
        default:
            createExitPopup(Util::getLan("Public_exit"), Util::getLan("Public_exitForSure"), SureExitGame,
                            CancelExitGame);
    }
}

// The popup that refuses to start calls this too, so it can run before the player has entered the
// game.
void SureExitGame() { currentEdition() == Edition::tavroMen ? askHelperToExit() : endGame(); }

}  // namespace velmora
