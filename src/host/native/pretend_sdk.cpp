#include "host/native/pretend_sdk.h"

#include <fmt/format.h>

#include "base/clock.h"
#include "base/crypto.h"
#include "base/json.h"
#include "base/pay_records.h"
#include "base/pay_sign.h"
#include "base/scope.h"
#include "base/settings.h"
#include "host/errors.h"
#include "host/native/device_platform.h"
#include "host/native/key_value_store.h"
#include "host/native/localization.h"
#include "host/net/http_client.h"
#include "host/notifications.h"

namespace velmora {
namespace {

constexpr std::string_view kDeviceIdKey = "DeviceId";
constexpr std::size_t kDeviceIdBytes = 16;
constexpr std::size_t kOpenIdDigits = 16;
constexpr std::size_t kTradeBytes = 12;

}  // namespace

void PretendSdk::reportLogOff() {
    answerLater(wholeRun(), [] { use<NotificationCenter>().post(NotificationLogOff); });
}

void PretendSdk::reportDeviceId() {
    script.deviceIdKnown = true;
    answerLater(wholeRun(), [] { use<NotificationCenter>().post(NotificationDeviceIdReady); });
}

void PretendSdk::record(std::string_view method, const std::vector<std::string>& arguments) {
    _calls.push_back(fmt::format("{}({})", method, fmt::join(arguments, ",")));
}

std::string PretendSdk::deviceId() const {
    auto& store = use<KeyValueStore>();
    if (store.getString(kDeviceIdKey).empty()) store.setString(kDeviceIdKey, randomToken(kDeviceIdBytes));
    return store.getString(kDeviceIdKey);
}

std::string PretendSdk::openId() const {
    return script.account.empty() ? sha256Hex(deviceId()).substr(0, kOpenIdDigits) : script.account;
}

std::string PretendSdk::newTicket() { return fmt::format("{}-{}", use<Clock>().nowMillis(), ++_tickets); }

void PretendSdk::openUserCentre() {
    const auto address = use<Localization>().getAssetUpdateAddress() + use<DevicePlatform>().getSdkPlatform();
    answerLater(wholeRun(),
                [address] { use<NotificationCenter>().post(NotifycationOpenWeb, address + "/centre.html"); });
}

void PretendSdk::charge(Owner owner, const Charge& charge, std::function<void(const Outcome&)> answer) {
    const std::string order = charge.order.empty() ? "sdk-" + randomToken(kTradeBytes) : charge.order;
    const auto decide = [this, owner, charge, order, answer = std::move(answer)](bool pay) {
        reportCharge(charge, order, pay, [this, owner, order, pay, answer](bool taken) {
            const auto tell = [this, owner, answer, outcome = Outcome{pay && taken, order}] {
                _payScreen.close();
                answerLater(owner, [answer, outcome] { answer(outcome); });
            };
            if (pay && !taken) return _payScreen.showNotCharged(tell);
            tell();
        });
    };
    if (script.payResult) return answerLater(wholeRun(), [decide, pay = *script.payResult == 0] { decide(pay); });

    const std::string edition = use<DevicePlatform>().getSdkPlatform();
    _payScreen.open({edition, charge.product, charge.currency + std::to_string(charge.price), openId()}, decide);
}

/// The service tells the game server first, as a real one would; `taken` hears whether the server accepted it.
void PretendSdk::reportCharge(const Charge& charge, const std::string& order, bool pay,
                              std::function<void(bool)> taken) {
    SdkPaymentReport record{.edition = use<DevicePlatform>().getSdkPlatform(),
                            .trade = "trade-" + randomToken(kTradeBytes),
                            .order = order,
                            .extra = charge.extra,
                            .product = charge.pack,
                            .amount = charge.price,
                            .openid = openId(),
                            .state = std::string(pay ? SdkPaymentReport::kPaid : SdkPaymentReport::kCancelled)};
    record.sign = paySignature(use<Settings>().text("sdk_pay_key"), toForm(record));
    const std::string address = use<Localization>().getGameAddress() + std::string(SdkPaymentReport::kPath);
    use<HttpClient>().send(wholeRun(), {address, toForm(record)}, [taken](const HttpResponse& response) {
        const Json reply = Json::tryParse(response.body).value_or(Json());
        const auto verdict = decode<SdkPaymentReport::Reply>(reply["data"]).verdict;
        taken(response.ok() && (verdict == SdkPaymentReport::kAccepted || verdict == SdkPaymentReport::kAlready));
    });
}

void PretendSdk::answerLater(Owner owner, std::function<void()> answer) {
    _answers.emplace_back(std::move(owner), std::move(answer));
}

void PretendSdk::update() {
    for (const auto& [owner, answer] : std::exchange(_answers, {})) {
        if (owner.alive()) guarded(answer);
    }
}

}  // namespace velmora
