/*
 * Ends or binds the player's account, by a path chosen from the edition and from whether an
 * account is set. The logouts share resetLoginState, drop a part of the session each, and end at
 * the login screen or in a restart. After an SDK's logout a veil covers the scene for a second,
 * and while it stands onConfigBackClick and logoutCallback do nothing. Binding asks for a social
 * login and sends the user id to the server.
 */
#include "modules/settings/logout.h"

#include <limits>

#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/system_timer.h"
#include "core/timeout.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/game_clock.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "host/native/services.h"
#include "host/notifications.h"
#include "host/ui.h"
#include "link/request_layer.h"
#include "link/session.h"
#include "link/social_login.h"
#include "modules/settings/settings_panel.h"

namespace velmora {
namespace {

constexpr std::string_view kLoggedOut = "0";
constexpr double kSdkLogoutMillis = 1000;

struct LogoutState {
    /// Swallows every touch between an SDK's logout and the login screen.
    Handle<> veil;
};

// Leaves the session to the callers, as each of them clears another part of it: the account, the
// saved account or the session key.
void resetLoginState() {
    use<RequestLayer>().reset();
    use<GameClock>().stop();
    use<DevicePlatform>().setDeviceToken("");
    sys_timer_scheduler_unregister(DecDiamCountDownTimerRAL);
}

void returnToLogin() {
    // Posted while the current screen still stands, so that a battle can react before it is left.
    use<NotificationCenter>().post(NotifycationBattleExitBySDK);
    leaveCurrentScreen();
    use<SessionRoutes>().LoginLayerEnter();
}

void logoutCallback(const std::string& result) {
    Handle<>& veil = use<LogoutState>().veil;
    // A live veil means that a logout is under way; a second callback would stack another veil and
    // timer on it.
    if (result != kLoggedOut || veil) return;
    resetLoginState();
    use<Session>().USER_ID_ACCOUNT.reset();

    veil = use<Director>().scene().add(winSize());
    veil->swallowTouches(std::numeric_limits<int>::min());
    // The timer hangs on the veil, and the lambda holds its own handle to it. Once the veil is
    // removed, a later logout can pass the check above.
    const auto leave = [veil] {
        veil->removeFromParent();
        returnToLogin();
    };
    Timeout::setTimeout(*veil, leave, kSdkLogoutMillis);
}

void logOutOfLorvik() {
    use<Session>().isFirstLogin = true;
    // Feeds the success code in directly, so that this edition gets the same veil and wait as
    // those whose helper class calls back.
    logoutCallback(std::string(kLoggedOut));
    EditionBridge::callStaticMethod(EditionBridge::FacebookLogout{});
    use<Session>().saveAccount(std::nullopt);
}

void logOutOfOwnAccount() {
    use<Session>().saveAccount(std::nullopt);
    resetLoginState();
    use<DevicePlatform>().logout();
    returnToLogin();
}

void sendBinding(const std::string& userId) {
    const auto& device = use<DevicePlatform>();
    const BindingRequest request{device.getDeviceID(), userId, device.getSdkPlatform()};
    sendRequestToServerPost(request, [userId](const ReplyTo<BindingRequest>& reply) {
        const bool bound = reply.ok() && reply.data.status == BindingRequest::Reply::kBound;
        // The account is saved only once the server confirms it; a failed request and a refusal
        // both end in the failure note.
        if (bound) use<Session>().saveAccount(userId);
        CommonNote(bound ? "SUCCESS" : "Binding Fail~~~");
    });
}

void bindToLorvik() {
    askForSocialLogin(use<RequestLayer>(), [](const std::string& userId) {
        // wholeRun() ties the binding to the run and not to the panel, which the next step closes.
        whenLineIsFree(wholeRun(), [userId] { sendBinding(userId); });
        onConfigExitClick();
    });
}

}  // namespace

void onConfigBackClick() {
    if (use<LogoutState>().veil) return;
    const bool bound = use<Session>().USER_ID_ACCOUNT.has_value();
    // Editions with a helper class log out whether or not an account is set. Their answer arrives
    // later, in logoutCallback.
    if (const std::string_view helper = helperClassOf(currentEdition()); !helper.empty()) {
        EditionBridge::callStaticMethod(EditionBridge::Logout{helper, {use<RequestLayer>(), logoutCallback}});
    } else if (currentEdition() == Edition::lorvik) {
        bound ? logOutOfLorvik() : bindToLorvik();
    } else {
        bound ? logOutOfOwnAccount() : use<SessionRoutes>().loginAccount();
    }
}

std::string backButtonTitle() {
    if (use<Session>().USER_ID_ACCOUNT) return Util::getLan("CFG_L_BCK2LOGIN");
    return currentEdition() == Edition::lorvik ? "facebook" : Util::getLan("LOGIN_RELEVANCE");
}

void onConfigBindClick() {
    if (currentEdition() == Edition::geld) {
        EditionBridge::callStaticMethod(EditionBridge::GeldUserCenter{});
    } else {
        use<DevicePlatform>().showCenter();
    }
}

void logoutFromUserCenter(std::string_view result) {
    if (result != kLoggedOut) return;
    resetLoginState();
    use<Session>().SESSION_KEY.reset();
    clearAllInstanceManager();
    use<Director>().restart();
}

}  // namespace velmora
