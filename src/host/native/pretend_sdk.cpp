#include "host/native/pretend_sdk.h"

#include <fmt/format.h>

#include "base/clock.h"
#include "base/crypto.h"
#include "base/scope.h"
#include "host/errors.h"
#include "host/native/device_platform.h"
#include "host/native/key_value_store.h"
#include "host/native/localization.h"
#include "host/notifications.h"

namespace velmora {
namespace {

constexpr std::string_view kDeviceIdKey = "DeviceId";
constexpr std::size_t kDeviceIdBytes = 16;
constexpr std::size_t kOpenIdDigits = 16;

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

void PretendSdk::answerLater(Owner owner, std::function<void()> answer) {
    _answers.emplace_back(std::move(owner), std::move(answer));
}

void PretendSdk::update() {
    for (const auto& [owner, answer] : std::exchange(_answers, {})) {
        if (owner.alive()) guarded(answer);
    }
}

}  // namespace velmora
