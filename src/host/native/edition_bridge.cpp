#include "host/native/edition_bridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/json.h"
#include "base/pay_records.h"
#include "base/pay_sign.h"
#include "base/scope.h"
#include "base/settings.h"
#include "host/errors.h"
#include "host/native/device_platform.h"
#include "host/native/pretend_sdk.h"

namespace velmora {
namespace {

using Arguments = BridgeArguments;
using namespace EditionBridge;

constexpr double kMicrosPerUnit = 1e6;
constexpr std::string_view kStoreCurrency = "CNY";

/// One method of a helper class. What `run` gives goes to the callback if there is one, else to the caller. A payment
/// answers its callback itself, once the player has chosen on the pay screen (`charge` below).
struct Method {
    std::string_view classPath;
    std::string_view name;
    std::string_view signature;  ///< A letter for each argument: integer, boolean, text or callback.
    std::string (*run)(PretendSdk&);
};

std::string nothing(PretendSdk&) { return {}; }
std::string logOut(PretendSdk& sdk) { return sdk.script.logoutAnswer; }
std::string askToExit(PretendSdk& sdk) { return sdk.script.exitAnswer; }

/// The service calls back whatever the player chose; the game asks the server what became of the order.
void chargeAndCallBack(PretendSdk& sdk, const PretendSdk::Charge& charge, const BridgeCallback& callback) {
    sdk.charge(callback.owner, charge,
               [call = callback.call](const PretendSdk::Outcome& outcome) { call(outcome.paid ? "0" : "1"); });
}

void charge(PretendSdk& sdk, const TavroPay& pay) {
    chargeAndCallBack(sdk,
                      {.product = pay.productName,
                       .price = pay.price,
                       .pack = std::stoll(pay.packId),
                       .order = pay.orderId,
                       .extra = pay.extraInfo},
                      pay.onResult);
}

void charge(PretendSdk& sdk, const GeldPay& pay) {
    chargeAndCallBack(sdk,
                      {.product = pay.productName,
                       .price = pay.price,
                       .pack = pay.packId,
                       .order = pay.orderId,
                       .extra = pay.extraInfo},
                      pay.onResult);
}

std::string userId(PretendSdk& sdk) { return sdk.openId(); }

std::string showUserCentre(PretendSdk& sdk) {
    sdk.openUserCentre();
    return {};
}

std::string logIn(PretendSdk& sdk) {
    if (sdk.script.loginResult != 0) return std::to_string(sdk.script.loginResult);
    return fmt::format("0,{},{},{},127.0.0.1,{}", sdk.openId(), sdk.newTicket(), sdk.script.channel,
                       sdk.script.userName);
}

std::string logInSocially(PretendSdk& sdk) {
    return Json::object({{"ret", Json::ofInteger(sdk.script.loginResult)}, {"userId", Json::ofText(sdk.openId())}})
        .dump();
}

/// The store's record of a purchase, signed by the store.
std::string purchaseRecord(const PretendSdk::Outcome& outcome, std::int64_t price, std::int64_t itemId) {
    const auto micros = static_cast<std::int64_t>(static_cast<double>(price) * kMicrosPerUnit);
    StorePurchaseRecord record{.ret = outcome.paid ? 0 : 1,
                               .price = price,
                               .device = use<DevicePlatform>().getDeviceInfomation(),
                               .orderId = outcome.order,
                               .riceAmountMicros = micros,
                               .priceCurrencyCode = std::string(kStoreCurrency),
                               .itemId = itemId};
    record.signature = storeSignature(
        use<Settings>().text("sdk_pay_key"),
        {.orderId = record.orderId, .itemId = itemId, .price = price, .micros = micros, .currency = kStoreCurrency});
    return encode(record).dump();
}

void charge(PretendSdk& sdk, const LorvikPay& pay) {
    const auto order = decode<StoreOrderRecord>(Json::tryParse(pay.order).value_or(Json()));
    const Amount price = order.price;
    const Id itemId = order.itemId;
    const PretendSdk::Charge charge{.product = fmt::format("{}", order.itemName), .price = price, .pack = itemId};
    sdk.charge(pay.onPurchase.owner, charge,
               [call = pay.onPurchase.call, price, itemId](const PretendSdk::Outcome& outcome) {
                   call(purchaseRecord(outcome, price, itemId));
               });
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
    {kGeldHelper, "pay", "tttttttiiittct", nothing},
    {kTavroHelper, "login", "c", logIn},
    {kTavroHelper, "logout", "c", logOut},
    {kTavroHelper, "exitGame", "c", askToExit},
    {kTavroHelper, "showFloat", "", nothing},
    {kTavroHelper, "hideFloat", "", nothing},
    {kTavroHelper, "pay", "iitttttttititc", nothing},
    {kFacebookHelper, "login", "cb", logInSocially},
    {kFacebookHelper, "logout", "", nothing},
    {kFacebookHelper, "checkLogin", "", nothing},
    {kFacebookHelper, "getUserId", "", userId},
    {kLorvikHelper, "pay", "tc", nothing},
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

template <class Call>
std::string_view classOf(const Call& call) {
    if constexpr (requires { call.helper; }) {
        return call.helper;
    } else {
        return Call::kClass;
    }
}

template <class Call>
std::optional<std::string> callOne(const Call& call) {
    const std::string_view classPath = classOf(call);
    const Arguments arguments = call.arguments();
    const std::string signature = signatureOf(arguments);
    const auto found = std::ranges::find_if(kMethods, [&](const Method& known) {
        return known.classPath == classPath && known.name == Call::kMethod && known.signature == signature;
    });
    if (found == kMethods.end()) {
        reportScriptError(fmt::format("{} has no method {}({})", classPath, Call::kMethod, signature));
        return std::nullopt;
    }

    auto& sdk = use<PretendSdk>();
    sdk.record(fmt::format("{}.{}", classPath.substr(classPath.rfind('/') + 1), Call::kMethod), printValues(arguments));
    if constexpr (requires { charge(sdk, call); }) {
        charge(sdk, call);
        return "";
    } else {
        std::string result = found->run(sdk);
        const auto callbackAt = signature.find('c');
        if (callbackAt == std::string::npos) return result;
        const auto& callback = std::get<BridgeCallback>(arguments[callbackAt]);
        sdk.answerLater(callback.owner, [call = callback.call, result] { call(result); });
        return "";
    }
}

}  // namespace

std::optional<std::string> EditionBridge::callStaticMethod(const Call& call) {
    return std::visit([](const auto& one) { return callOne(one); }, call);
}

}  // namespace velmora
