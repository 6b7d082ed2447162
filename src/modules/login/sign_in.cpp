/*
 * Gets a session key in the way the edition calls for: by device or account id, through the
 * platform's SDK, or through the edition bridge. begin() registers the observers and starts what
 * runs by itself; start() serves the button. SDK results arrive in LoginFinished and bridge
 * results in LoginFinished1, and a successful one goes on to send(), as the device way does
 * directly. The reply ends in userCheckCallBack, which fills the session before it tells the view.
 * Callbacks that capture this are bound to _lifetime, so they must not be registered without it.
 */
#include "modules/login/sign_in.h"

#include "base/settings.h"
#include "core/timeout.h"
#include "core/toast.h"
#include "core/util.h"
#include "host/native/device_platform.h"
#include "host/native/edition_bridge.h"
#include "host/notifications.h"
#include "link/session.h"
#include "link/social_login.h"
#include "modules/login/post_login.h"
#include "modules/login/regions.h"
#include "rules/error_codes.h"

namespace velmora {
namespace {

constexpr double kBridgeLoginOnEntryMillis = 1500;
constexpr double kTavroLoginOnStartMillis = 500;
constexpr double kSdkFailureNoteMillis = 300;
constexpr double kBridgeFailureNoteMillis = 500;

bool signsInByBridge() { return !helperClassOf(currentEdition()).empty(); }

bool signsInByDevice() { return currentEdition() == Edition::none || currentEdition() == Edition::lorvik; }

/// The bridge's answer to a login: six fields by position, of which the last may hold commas itself.
struct BridgeLogin {
    std::string ret, openid, token, channel, ip, username;

    // "0,a,b,c,d,e,f" gives ret "0", openid "a", token "b", channel "c", ip "d" and username
    // "e,f". Fields that the text lacks stay empty.
    explicit BridgeLogin(std::string_view text) {
        for (std::string* field : {&ret, &openid, &token, &channel, &ip}) {
            const auto comma = text.find(',');
            *field = text.substr(0, comma);
            // Without a comma the whole text is used up; npos + 1 would wrap to 0 and repeat the
            // same text in each later field.
            text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        }
        username = text;
    }
};

}  // namespace

void SignIn::begin() {
    auto& notifications = use<NotificationCenter>();
    // SendDrevokLogin gives up quietly while the device has neither an id nor a token; this
    // notification runs it again.
    notifications.addObserver(_lifetime, NotificationDeviceIdReady, [this] { SendDrevokLogin({}); });
    notifications.addObserver(_lifetime, kLoginFinished,
                              [this](const SdkLoginResult& result) { LoginFinished(result); });

    auto& session = use<Session>();
    if (currentEdition() == Edition::none) session.USER_ID_ACCOUNT = Session::savedAccount();
    if (currentEdition() == Edition::nusk) _view.setLoginBtnVisible(true);
    // Bridge editions sign in at each entry to the screen. The others do so only at the first one
    // of the session object, so after a return to the login screen they wait for the start button.
    if (signsInByBridge()) {
        _view.setLoginBtnVisible(false);
        signInByBridge(kBridgeLoginOnEntryMillis);
    } else if (session.isFirstLogin) {
        signInFirstTime();
    }
    session.isFirstLogin = false;
}

void SignIn::signInFirstTime() {
    if (currentEdition() == Edition::lorvik) {
        const std::string account = Session::savedAccount();
        // An empty saved account becomes no account at all; otherwise SendDrevokLogin would send
        // an account login with an empty open_id instead of going by device id.
        use<Session>().USER_ID_ACCOUNT = account.empty() ? std::nullopt : std::optional(account);
        _view.addFacebookButton();
    }
    signsInByDevice() ? SendDrevokLogin({}) : signInBySdk();
}

void SignIn::start() {
    if (signsInByDevice()) {
        // Device editions sign in anew at each tap, even with a session key, and go on into the
        // game from the reply. The other editions need a key first: without one the tap only signs
        // in, and a further tap starts the game.
        SendDrevokLogin(createAccount);
    } else if (use<Session>().SESSION_KEY) {
        createAccount();
    } else if (signsInByBridge()) {
        signInByBridge(currentEdition() == Edition::tavroMen ? kTavroLoginOnStartMillis : 0);
    } else {
        signInBySdk();
    }
}

void SignIn::signInBySdk() {
    auto& device = use<DevicePlatform>();
    if (device.edition() != Edition::nusk) return device.showLogin();
    _view.setLoginBtnVisible(true);
    // A remembered login type is used again without a tap; 0 means there is none, and the two
    // buttons wait for the player.
    if (const int lastType = device.getLastLoginState(); lastType != 0) device.showLoginWithType(lastType);
}

void SignIn::signInByBridge(double delayMillis) {
    const BridgeCallback onResult{_lifetime, [this](const std::string& text) { LoginFinished1(text); }};
    // Holds its own copy of onResult, because a delayed run comes after this function has
    // returned.
    const auto logIn = [onResult] {
        EditionBridge::callStaticMethod(
            EditionBridge::Login{.helper = helperClassOf(currentEdition()), .onResult = onResult});
    };
    // A second sign-in that was still waiting would end the session of the first.
    _bridgeDelay.restart();
    // Runs within this call, with no timer. The restart above still applies, so an immediate
    // sign-in also cancels one that was waiting.
    if (delayMillis <= 0) return logIn();
    Timeout::setTimeout(_bridgeDelay, logIn, delayMillis);
}

void SignIn::faceBookLogin() {
    askForSocialLogin(_lifetime, [this](const std::string& userId) {
        // Saved before start(), whose login request is built from the session's account.
        use<Session>().saveAccount(userId);
        start();
    });
}

void SignIn::SendDrevokLogin(std::function<void()> followUp) {
    const auto& device = use<DevicePlatform>();
    LoginRequest request{.device_id = device.getDeviceID(), .platform = device.getSdkPlatform()};
    // Returns only when both are empty. The follow-up is then dropped, so a start tap has no
    // effect until the device is known.
    if (request.device_id.empty() && device.getDeviceToken().empty()) return;

    const auto& account = use<Session>().USER_ID_ACCOUNT;
    if (account && device.edition() == Edition::lorvik) {
        return send(
            AccountLoginRequest{
                .token = use<Settings>().text("edition_token"), .open_id = *account, .platform = request.platform},
            std::move(followUp));
    }
    // In place of the device id, the account identifies the player. It may be present but empty,
    // since begin() stores savedAccount() as it comes for edition none; the device id then stays.
    if (account && !account->empty()) request.device_id = *account;
    send(std::move(request), std::move(followUp));
}

void SignIn::LoginFinished(const SdkLoginResult& result) {
    if (result.ret != SdkLoginResult::kLoggedIn) return showSdkFailure(result);
    send(SdkLoginRequest{.device_id = result.deviceid,
                         .openid = result.openid,
                         .token = result.token,
                         .userip = result.ip,
                         .platform = use<DevicePlatform>().getSdkPlatform() + '_' + result.login_type});
    // Kept beyond the login: userCheckCallBack passes the openid from here to the bridge for
    // edition geld.
    use<Session>().sdkInfo = {.deviceid = result.deviceid,
                              .openid = result.openid,
                              .token = result.token,
                              .pf = result.pf,
                              .pfKey = result.pfKey,
                              .ip = result.ip,
                              .payToken = result.pay_token,
                              .loginType = result.login_type};
}

void SignIn::showSdkFailure(const SdkLoginResult& result) {
    const std::string key = "LOGIN_ERROR" + std::to_string(result.ret);
    // These two failures have texts with a place for the client's name, which is looked up by the
    // login type; the others need only the key, so a ret of 4 reads LOGIN_ERROR4.
    const bool namesClient = result.ret == SdkLoginResult::kNotInstalled || result.ret == SdkLoginResult::kTooOld;
    noteLater(namesClient ? Util::getLan(key, Util::getLan(result.login_type + "_LOGIN")) : Util::getLan(key),
              kSdkFailureNoteMillis);
    _view.setLoginBtnVisible(true);
}

void SignIn::LoginFinished1(const std::string& text) {
    const BridgeLogin login(text);
    // Leaves the buttons alone, so the start button can try again; only the SDK way brings up the
    // login-type buttons on failure.
    if (login.ret != "0") return noteLater(Util::getLan("LOGIN_ERROR4"), kBridgeFailureNoteMillis);
    const std::string deviceId = use<DevicePlatform>().getDeviceID();
    send(BridgeLoginRequest{.device_id = deviceId,
                            .openid = login.openid,
                            .token = login.token,
                            .userip = login.ip,
                            .channel = login.channel,
                            .platform = "SDK_TAVRO"},
         {}, {.force = true});
    use<Session>().sdkInfo = {
        .deviceid = deviceId, .openid = login.openid, .token = login.token, .ip = login.ip, .username = login.username};
}

template <class Request>
void SignIn::send(Request request, std::function<void()> followUp, SendOptions options) {
    // Filled in here for each form of request, so a type passed to send() must have a stat field.
    request.stat = use<DevicePlatform>().getDeviceInfomation();
    const auto onReply = [this, followUp = std::move(followUp)](const ReplyTo<LoginRequest>& reply) {
        // The check runs first for its effects on the session; the follow-up, such as
        // createAccount, needs the key it stores and runs only on success.
        if (userCheckCallBack(reply) && followUp) followUp();
    };
    sendRequestToServerPost(_lifetime, request, onReply, options);
}

bool SignIn::userCheckCallBack(const ReplyTo<LoginRequest>& reply) {
    // A reply that is ok but has no key counts as refused. The session is still untouched at this
    // point, so an earlier key and region list remain.
    if (!reply.ok() || reply.data.session_key.empty()) {
        showRefusal(reply.ret);
        return false;
    }
    auto& session = use<Session>();
    session.SESSION_KEY = reply.data.session_key;
    if (currentEdition() == Edition::pirl) {
        session.PIRL_SEFO_USERID = reply.data.open_id;
        use<DevicePlatform>().sdkExtraFunction(
            {{"pirlExtFun", "1"}, {"roleId", session.PIRL_SEFO_USERID.value_or("")}});
    }
    session.RegionInfo = reply.data.region;
    // Needs the new RegionInfo, and must come before the bridge call and showSignedIn, which both
    // use the number it settles.
    chooseDefaultRegion();
    if (currentEdition() == Edition::geld) {
        EditionBridge::callStaticMethod(EditionBridge::GeldLoginData{
            .openid = session.sdkInfo.openid, .regionNumber = std::to_string(session.LoginRegion)});
    }
    session.TCP_INFO_TBL = {.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = session.SESSION_KEY, .sig = ""};
    _view.showSignedIn();
    return true;
}

void SignIn::showRefusal(int ret) {
    // Only an expired SDK login in edition nusk passes on to the login-type buttons and an SDK
    // logout, without a note; other refusals show the common note.
    if (currentEdition() != Edition::nusk || ret != static_cast<int>(ErrorCode::sdkLoginExpired)) {
        return CommonNote(Util::getLan("LOGIN_ERROR8"));
    }
    _view.setLoginBtnVisible(true);
    use<DevicePlatform>().logout();
}

void SignIn::noteLater(std::string text, double milliseconds) {
    // The text is moved into the callback, which outlives this call.
    Timeout::setTimeout(
        _lifetime, [text = std::move(text)] { CommonNote(text); }, milliseconds);
}

}  // namespace velmora
