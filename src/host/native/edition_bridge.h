#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/lifetime.h"
#include "host/native/edition.h"

namespace velmora {

inline constexpr std::string_view kGeldHelper = "com/korvane/velmora/GeldHelper";
inline constexpr std::string_view kTavroHelper = "com/korvane/velmora/TavroHelper";
inline constexpr std::string_view kFacebookHelper = "com/korvane/lorvik/FacebookHelper";
inline constexpr std::string_view kLorvikHelper = "com/korvane/lorvik/LorvikHelper";

/// The class through which the edition signs in and out; empty for those that use DevicePlatform.
constexpr std::string_view helperClassOf(Edition edition) {
    return edition == Edition::geld ? kGeldHelper : edition == Edition::tavroMen ? kTavroHelper : "";
}

/// Called on a later frame with the helper's answer.
struct BridgeCallback {
    Owner owner;
    std::function<void(const std::string&)> call;
};

using BridgeArgument = std::variant<std::int64_t, bool, std::string, BridgeCallback>;
using BridgeArguments = std::vector<BridgeArgument>;

/// Calls static methods of the editions' helper classes. Each method has a struct of its own, whose fields are its
/// arguments and whose `arguments()` lists them in the method's order, which the method's signature follows.
namespace EditionBridge {

/// The edition's own sign-in, on `helper` (kGeldHelper or kTavroHelper). The callback hears six fields joined by ",":
/// "0" when signed in, the openid, the ticket, the channel, the address and the user name.
struct Login {
    static constexpr std::string_view kMethod = "login";
    std::string_view helper;
    BridgeCallback onResult;
    BridgeArguments arguments() const { return {onResult}; }
};

/// The callback hears "0" once the player has logged out.
struct Logout {
    static constexpr std::string_view kMethod = "logout";
    std::string_view helper;
    BridgeCallback onResult;
    BridgeArguments arguments() const { return {onResult}; }
};

/// The callback hears "0" when the player confirms that the game is to end.
struct ExitGame {
    static constexpr std::string_view kMethod = "exitGame";
    std::string_view helper;
    BridgeCallback onResult;
    BridgeArguments arguments() const { return {onResult}; }
};

struct GeldUserCenter {
    static constexpr std::string_view kClass = kGeldHelper;
    static constexpr std::string_view kMethod = "userCenter";
    BridgeArguments arguments() const { return {}; }
};

struct GeldLoginData {
    static constexpr std::string_view kClass = kGeldHelper;
    static constexpr std::string_view kMethod = "loginData";
    std::string openid;
    std::string regionNumber;
    BridgeArguments arguments() const { return {openid, regionNumber}; }
};

struct GeldCreateRoleData {
    static constexpr std::string_view kClass = kGeldHelper;
    static constexpr std::string_view kMethod = "createRoleData";
    std::string openid;
    std::string playerId;
    std::string playerName;
    std::string regionNumber;
    std::string regionName;
    BridgeArguments arguments() const { return {openid, playerId, playerName, regionNumber, regionName}; }
};

struct GeldServerRoleInfoData {
    static constexpr std::string_view kClass = kGeldHelper;
    static constexpr std::string_view kMethod = "serverRoleInfoData";
    std::string playerId;
    std::string playerName;
    std::int64_t level = 0;
    std::string regionNumber;
    std::string regionName;
    /// Always empty.
    std::string blank;
    std::string vip;
    BridgeArguments arguments() const { return {playerId, playerName, level, regionNumber, regionName, blank, vip}; }
};

struct GeldUpgradeData {
    static constexpr std::string_view kClass = kGeldHelper;
    static constexpr std::string_view kMethod = "upgradeData";
    std::string openid;
    std::string regionNumber;
    std::string level;
    std::string playerId;
    std::string playerName;
    std::string regionName;
    BridgeArguments arguments() const { return {openid, regionNumber, level, playerId, playerName, regionName}; }
};

/// A payment through the Geld service. The callback hears once the service has returned, whatever the player chose.
struct GeldPay {
    static constexpr std::string_view kClass = kGeldHelper;
    static constexpr std::string_view kMethod = "pay";
    std::string orderId;
    std::string regionNumber;
    std::string regionName;
    std::string playerId;
    std::string playerName;
    std::string level;
    std::string productName;
    std::int64_t packId = 0;
    std::int64_t price = 0;
    std::int64_t count = 1;
    std::string openid;
    std::string userName;
    BridgeCallback onResult;
    /// The player, the pack and the order, for the payment's notice to the server.
    std::string extraInfo;
    BridgeArguments arguments() const {
        return {orderId, regionNumber, regionName, playerId, playerName, level,    productName,
                packId,  price,        count,      openid,   userName,   onResult, extraInfo};
    }
};

struct TavroShowFloat {
    static constexpr std::string_view kClass = kTavroHelper;
    static constexpr std::string_view kMethod = "showFloat";
    BridgeArguments arguments() const { return {}; }
};

struct TavroHideFloat {
    static constexpr std::string_view kClass = kTavroHelper;
    static constexpr std::string_view kMethod = "hideFloat";
    BridgeArguments arguments() const { return {}; }
};

/// A payment through the Tavro service. The callback hears once the service has returned, whatever the player chose.
struct TavroPay {
    static constexpr std::string_view kClass = kTavroHelper;
    static constexpr std::string_view kMethod = "pay";
    std::int64_t price = 0;
    std::int64_t count = 1;
    std::string packId;
    std::string productName;
    /// Diamonds for ten units of money.
    std::string rate;
    std::string orderId;
    std::string regionNumber;
    std::string regionName;
    std::string playerId;
    std::int64_t level = 0;
    std::string playerName;
    std::int64_t vip = 0;
    /// The player, the pack and the order, for the payment's notice to the server.
    std::string extraInfo;
    BridgeCallback onResult;
    BridgeArguments arguments() const {
        return {price,      count,    packId, productName, rate, orderId,   regionNumber,
                regionName, playerId, level,  playerName,  vip,  extraInfo, onResult};
    }
};

/// The callback hears a JSON text with `ret` (0 when signed in) and `userId`.
struct FacebookLogin {
    static constexpr std::string_view kClass = kFacebookHelper;
    static constexpr std::string_view kMethod = "login";
    BridgeCallback onResult;
    /// Always true; the helper gives it no meaning here.
    bool flag = true;
    BridgeArguments arguments() const { return {onResult, flag}; }
};

struct FacebookLogout {
    static constexpr std::string_view kClass = kFacebookHelper;
    static constexpr std::string_view kMethod = "logout";
    BridgeArguments arguments() const { return {}; }
};

/// Gives the account's user id.
struct FacebookGetUserId {
    static constexpr std::string_view kClass = kFacebookHelper;
    static constexpr std::string_view kMethod = "getUserId";
    BridgeArguments arguments() const { return {}; }
};

/// A purchase in the store, of the order written as JSON. The callback hears the store's signed record of it.
struct LorvikPay {
    static constexpr std::string_view kClass = kLorvikHelper;
    static constexpr std::string_view kMethod = "pay";
    std::string order;
    BridgeCallback onPurchase;
    BridgeArguments arguments() const { return {order, onPurchase}; }
};

using Call = std::variant<Login, Logout, ExitGame, GeldUserCenter, GeldLoginData, GeldCreateRoleData,
                          GeldServerRoleInfoData, GeldUpgradeData, GeldPay, TavroShowFloat, TavroHideFloat, TavroPay,
                          FacebookLogin, FacebookLogout, FacebookGetUserId, LorvikPay>;

/// The method's result, "" when it has none. A method that the class does not have is reported as an error and gives
/// nothing.
std::optional<std::string> callStaticMethod(const Call& call);

}  // namespace EditionBridge
}  // namespace velmora
