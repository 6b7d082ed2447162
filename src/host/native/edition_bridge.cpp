#include "host/native/edition_bridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/json.h"
#include "base/scope.h"
#include "host/errors.h"
#include "host/native/device_platform.h"
#include "host/native/pretend_sdk.h"

namespace velmora {
namespace {

using Arguments = std::vector<BridgeArgument>;

constexpr double kMicrosPerUnit = 1e6;

/// One method of a helper class. What `run` gives goes to the callback if there is one, else to the caller.
struct Method {
    std::string_view classPath;
    std::string_view name;
    std::string_view signature;  ///< A letter for each argument: integer, boolean, text or callback.
    std::string (*run)(PretendSdk&, const Arguments&);
};

std::string nothing(PretendSdk&, const Arguments&) { return {}; }
std::string logOut(PretendSdk& sdk, const Arguments&) { return sdk.script.logoutAnswer; }
std::string askToExit(PretendSdk& sdk, const Arguments&) { return sdk.script.exitAnswer; }
std::string pay(PretendSdk& sdk, const Arguments&) { return std::to_string(sdk.script.payResult); }
std::string userId(PretendSdk& sdk, const Arguments&) { return sdk.openId(); }

std::string showUserCentre(PretendSdk& sdk, const Arguments&) {
    sdk.openUserCentre();
    return {};
}

std::string logIn(PretendSdk& sdk, const Arguments&) {
    if (sdk.script.loginResult != 0) return std::to_string(sdk.script.loginResult);
    return fmt::format("0,{},{},{},127.0.0.1,{}", sdk.openId(), sdk.newTicket(), sdk.script.channel,
                       sdk.script.userName);
}

std::string logInSocially(PretendSdk& sdk, const Arguments&) {
    return Json::object({{"ret", Json::ofInteger(sdk.script.loginResult)}, {"userId", Json::ofText(sdk.openId())}})
        .dump();
}

std::string purchase(PretendSdk& sdk, const Arguments& arguments) {
    const Json order = Json::tryParse(std::get<std::string>(arguments.front())).value_or(Json());
    return Json::object({{"ret", Json::ofInteger(sdk.script.payResult)},
                         {"price", order["price"]},
                         {"device", Json::ofText(use<DevicePlatform>().getDeviceInfomation())},
                         {"orderId", Json::ofText(sdk.newTicket())},
                         {"riceAmountMicros", Json::ofNumber(order["price"].asNumber().value_or(0) * kMicrosPerUnit)},
                         {"priceCurrencyCode", Json::ofText("USD")},
                         {"itemId", order["itemId"]},
                         {"signature", Json::ofText(sdk.newTicket())}})
        .dump();
}

constexpr auto kMethods = std::to_array<Method>({
    {kGeldHelper, "login", "c", logIn},
    {kGeldHelper, "logout", "c", logOut},
    {kGeldHelper, "exitGame", "c", askToExit},
    {kGeldHelper, "userCenter", "", showUserCentre},
    {kGeldHelper, "loginData", "tt", nothing},
    {kGeldHelper, "createRoleData", "ttttt", nothing},
    {kGeldHelper, "serverRoleInfoData", "ttitttt", nothing},
    {kGeldHelper, "upgradeData", "tttttt", nothing},
    {kGeldHelper, "pay", "tttttttiiittct", pay},
    {kTavroHelper, "login", "c", logIn},
    {kTavroHelper, "logout", "c", logOut},
    {kTavroHelper, "exitGame", "c", askToExit},
    {kTavroHelper, "showFloat", "", nothing},
    {kTavroHelper, "hideFloat", "", nothing},
    {kTavroHelper, "pay", "iitttttttititc", pay},
    {kFacebookHelper, "login", "cb", logInSocially},
    {kFacebookHelper, "logout", "", nothing},
    {kFacebookHelper, "checkLogin", "", nothing},
    {kFacebookHelper, "getUserId", "", userId},
    {kLorvikHelper, "pay", "tc", purchase},
});

std::string signatureOf(const Arguments& arguments) {
    constexpr std::string_view kLetters = "ibtc";
    std::string signature;
    for (const BridgeArgument& argument : arguments) signature += kLetters[argument.index()];
    return signature;
}

std::vector<std::string> printValues(const Arguments& arguments) {
    std::vector<std::string> values;
    const auto print = [&]<class T>(const T& value) {
        if constexpr (!std::is_same_v<T, BridgeCallback>) values.push_back(fmt::to_string(value));
    };
    for (const BridgeArgument& argument : arguments) std::visit(print, argument);
    return values;
}

}  // namespace

std::optional<std::string> EditionBridge::callStaticMethod(std::string_view classPath, std::string_view method,
                                                           const Arguments& arguments) {
    const std::string signature = signatureOf(arguments);
    const auto found = std::ranges::find_if(kMethods, [&](const Method& known) {
        return known.classPath == classPath && known.name == method && known.signature == signature;
    });
    if (found == kMethods.end()) {
        reportScriptError(fmt::format("{} has no method {}({})", classPath, method, signature));
        return std::nullopt;
    }

    auto& sdk = use<PretendSdk>();
    sdk.record(fmt::format("{}.{}", classPath.substr(classPath.rfind('/') + 1), method), printValues(arguments));
    std::string result = found->run(sdk, arguments);
    const auto callbackAt = signature.find('c');
    if (callbackAt == std::string::npos) return result;
    const auto& callback = std::get<BridgeCallback>(arguments[callbackAt]);
    sdk.answerLater(callback.owner, [call = callback.call, result] { call(result); });
    return "";
}

}  // namespace velmora
