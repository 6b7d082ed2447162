#include "host/native/device_platform.h"

#include <fmt/format.h>

#include "base/scope.h"
#include "base/version.h"
#include "host/director.h"
#include "host/native/key_value_store.h"
#include "host/native/pretend_sdk.h"
#include "host/notifications.h"

namespace velmora {
namespace {

constexpr std::string_view kLastLoginKey = "SdkLastLogin";

PretendSdk& sdk() { return use<PretendSdk>(); }

SdkLoginResult scriptedLogin(std::string loginType) {
    SdkLoginResult result{.ret = sdk().script.loginResult, .login_type = std::move(loginType)};
    if (result.ret != SdkLoginResult::kLoggedIn) return result;
    result.deviceid = sdk().deviceId();
    result.openid = sdk().openId();
    result.token = sdk().newTicket();
    result.pf = sdk().script.channel;
    result.pfKey = sdk().newTicket();
    result.ip = "127.0.0.1";
    result.pay_token = sdk().newTicket();
    return result;
}

}  // namespace

std::string DevicePlatform::getDeviceID() const { return sdk().script.deviceIdKnown ? sdk().deviceId() : ""; }

std::string DevicePlatform::getDeviceInfomation() const { return fmt::format("desktop;{}", version()); }

void DevicePlatform::showLogin() {
    sdk().record("showLogin");
    logIn("STORE");
}

void DevicePlatform::showLoginWithType(int loginType) {
    sdk().record("showLoginWithType", {std::to_string(loginType)});
    if (sdk().script.loginResult == SdkLoginResult::kLoggedIn)
        use<KeyValueStore>().setInteger(kLastLoginKey, loginType);
    logIn(loginType == kLoginByWX ? "WX" : "QQ");
}

void DevicePlatform::logIn(std::string loginType) {
    sdk().answerLater(wholeRun(), [result = scriptedLogin(std::move(loginType))] {
        use<NotificationCenter>().post(kLoginFinished, result);
    });
}

int DevicePlatform::getLastLoginState() const {
    return static_cast<int>(use<KeyValueStore>().getInteger(kLastLoginKey));
}

void DevicePlatform::logout() {
    sdk().record("logout");
    use<KeyValueStore>().setInteger(kLastLoginKey, 0);
}

void DevicePlatform::showCenter() {
    sdk().record("showCenter");
    sdk().openUserCentre();
}

void DevicePlatform::exitSdk() {
    sdk().record("exitSdk");
    // This SDK asks the player itself, and ends the game itself.
    if (_edition == Edition::pirl && sdk().script.exitAnswer == "0") use<Director>().end();
}

void DevicePlatform::buy(const SdkOrder& order) {
    sdk().record("buy", {encode(order).dump()});
    const PretendSdk::Charge charge{.product = std::to_string(order.cash), .price = order.price, .pack = order.id};
    sdk().charge(wholeRun(), charge, [order](const PretendSdk::Outcome& outcome) {
        use<NotificationCenter>().post(
            kSendOrder,
            {.resultCode = outcome.paid ? 0 : 1, .saveNum = order.cash, .itemId = order.id, .orderId = outcome.order});
    });
}

void DevicePlatform::sdkExtraFunction(const std::map<std::string, std::string>& dictionary) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : dictionary) entries.push_back(key + '=' + value);
    sdk().record("sdkExtraFunction", entries);
}

void DevicePlatform::setJPushAlias(std::string_view alias) { sdk().record("setJPushAlias", {std::string(alias)}); }

void DevicePlatform::setJPushTags(std::string_view tags) { sdk().record("setJPushTags", {std::string(tags)}); }

Edition currentEdition() { return use<DevicePlatform>().edition(); }

}  // namespace velmora
