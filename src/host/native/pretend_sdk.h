#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/lifetime.h"
#include "host/native/pay_screen.h"

namespace velmora {

/// Stands in for every edition's SDK, behind DevicePlatform and the edition bridge.
/// Left alone it signs in, pays and agrees by itself; tests script its answers and read what it was told.
class PretendSdk {
public:
    struct Script {
        int loginResult = 0;  ///< An SdkLoginResult::Code.
        /// Pays (0) or cancels (anything else) without showing the pay screen; unset, the player chooses.
        std::optional<int> payResult;
        std::string logoutAnswer = "0";
        std::string exitAnswer = "0";
        std::string account;  ///< Whom it signs in; empty for the device's own account.
        std::string channel = "local";
        std::string userName = "Survivor";
        bool deviceIdKnown = true;
    };

    Script script;

    /// The player logs out through the SDK's own menu.
    void reportLogOff();
    /// A device that kept its id back tells it now.
    void reportDeviceId();

    /// Every call so far, oldest first, such as "GeldHelper.loginData(id,1)" or "showCenter()".
    const std::vector<std::string>& calls() const { return _calls; }
    void record(std::string_view method, const std::vector<std::string>& arguments = {});

    std::string deviceId() const;
    std::string openId() const;
    /// A fresh id for a token or an order.
    std::string newTicket();
    void openUserCentre();

    /// What the game asks a paying edition's service to charge.
    struct Charge {
        std::string product;
        std::int64_t price = 0;
        std::string currency = "\u00a5";
        std::int64_t pack = 0;
        std::string order;  ///< The game's own; empty when the service numbers it.
        std::string extra;
    };
    /// The player's choice, as the game server took it: `paid` only for a payment that it accepted.
    struct Outcome {
        bool paid = false;
        std::string order;
    };

    /// Shows the pay screen, reports the player's choice to the game server and then answers, on a later frame.
    void charge(Owner owner, const Charge& charge, std::function<void(const Outcome&)> answer);
    PayScreen& payScreen() { return _payScreen; }

    /// Answers are never given inside the call that asked for them.
    void answerLater(Owner owner, std::function<void()> answer);
    /// Once a frame: gives the answers that are waiting.
    void update();

private:
    void reportCharge(const Charge& charge, const std::string& order, bool pay, std::function<void(bool)> taken);

    PayScreen _payScreen;
    std::vector<std::string> _calls;
    std::vector<std::pair<Owner, std::function<void()>>> _answers;
    int _tickets = 0;
};

}  // namespace velmora
