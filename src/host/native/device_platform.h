#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/fields.h"
#include "base/notification.h"
#include "host/native/edition.h"

namespace velmora {

/// The payload of "LoginFinished".
struct SdkLoginResult {
    enum Code { kLoggedIn, kNotInstalled, kCancelled, kTooOld, kFailed, kNoNetwork, kNoAccount, kLoginAgain };

    int ret = kLoginAgain;
    std::string login_type, deviceid, openid, token, pf, pfKey, ip, pay_token;
    VELMORA_FIELDS(ret, login_type, deviceid, openid, token, pf, pfKey, ip, pay_token)
};

/// The pack that `DevicePlatform::buy` is asked for.
struct SdkOrder {
    Id id = 0;
    Amount cash = 0, extra_cash = 0, price = 0;
    int state = 0;
    VELMORA_FIELDS(id, cash, extra_cash, price, state)
};

/// The payload of "sendOrder". `resultCode` is 0 for a payment that was made.
struct SdkPayResult {
    int resultCode = 0, payChannel = 0, payState = 0, providerState = 0;
    Amount saveNum = 0;
    Id itemId = 0;
    std::string orderId;
    VELMORA_FIELDS(resultCode, payChannel, payState, providerState, saveNum, itemId, orderId)
};

inline constexpr Notification<> NotificationDeviceIdReady{"NotificationDeviceIdReady"};
inline constexpr Notification<SdkLoginResult> kLoginFinished{"LoginFinished"};
inline constexpr Notification<> NotificationLogOff{"NotificationLogOff"};
inline constexpr Notification<SdkPayResult> kSendOrder{"sendOrder"};
/// Turns the device's busy indicator on (`module` 1) or off (0).
struct DeviceModule {
    int module = 0;
};
inline constexpr Notification<DeviceModule> NotifycationDeviceSetModule{"NotifycationDeviceSetModule"};
/// Asks the device to show the page at that address.
inline constexpr Notification<std::string> NotifycationOpenWeb{"NotifycationOpenWeb"};

/// The device and its edition's SDK. Results arrive on a later frame, as notifications.
class DevicePlatform {
public:
    static constexpr int kLoginByQQ = 1;
    static constexpr int kLoginByWX = 2;

    explicit DevicePlatform(Edition edition) : _edition(edition) {}

    Edition edition() const { return _edition; }
    std::string getSdkPlatform() const { return std::string(editionName(_edition)); }

    /// Empty until "NotificationDeviceIdReady" on a device that is slow to tell it.
    std::string getDeviceID() const;
    const std::string& getDeviceToken() const { return _deviceToken; }
    void setDeviceToken(std::string token) { _deviceToken = std::move(token); }
    std::string getDeviceInfomation() const;

    /// Answered by "LoginFinished".
    void showLogin();
    void showLoginWithType(int loginType);
    /// The login type used last; 0 when nobody is logged in.
    int getLastLoginState() const;
    void logout();
    void showCenter();
    void exitSdk();
    /// Answered by "sendOrder".
    void buy(const SdkOrder& order);
    void sdkExtraFunction(const std::map<std::string, std::string>& dictionary);

    void setJPushAlias(std::string_view alias);
    void setJPushTags(std::string_view tags);

private:
    void logIn(std::string loginType);

    Edition _edition;
    std::string _deviceToken;
};

/// The edition of this run.
Edition currentEdition();

}  // namespace velmora
