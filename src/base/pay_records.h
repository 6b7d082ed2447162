#pragma once

#include <string>
#include <string_view>

#include "base/fields.h"
#include "base/types.h"

// The records that the payment services and the stores speak: the pretend services of the phone write them, the game
// and its server read them, so both sides are spelled once, here.

namespace velmora {

/// What a payment service tells the game server, beside the game: not a player's request, so it has no session.
/// Only a service on the server's own machine is believed, and only with a `sign` under "sdk_pay_key".
struct SdkPaymentReport {
    static constexpr std::string_view kPath = "sdk/payment";
    static constexpr std::string_view kPaid = "paid";
    static constexpr std::string_view kCancelled = "cancelled";
    static constexpr std::string_view kAccepted = "accepted";
    static constexpr std::string_view kAlready = "already";
    static constexpr std::string_view kRefused = "refused";
    struct Reply {
        std::string verdict{};  // kAccepted, kAlready or kRefused.
        VELMORA_FIELDS(verdict)
    };

    std::string edition{};
    std::string trade{};  // The service's own number for this payment.
    std::string order{};
    std::string extra{};
    Id product = 0;
    Amount amount = 0;
    std::string openid{};
    std::string state{};  // kPaid or kCancelled.
    std::string sign{};
    VELMORA_FIELDS(edition, trade, order, extra, product, amount, openid, state, sign)
};

/// What a store's pay callback is given, as JSON text. The store spells the price in micro-units so.
struct StorePurchaseRecord {
    int ret = 1;  // 0 once the purchase is made.
    Amount price = 0;
    std::string device{};
    std::string orderId{};
    Amount riceAmountMicros = 0;
    std::string priceCurrencyCode{};
    Id itemId = 0;
    std::string signature{};
    VELMORA_FIELDS(ret, price, device, orderId, riceAmountMicros, priceCurrencyCode, itemId, signature)
};

/// What the store is asked to sell, as JSON text.
struct StoreOrderRecord {
    Amount price = 0;
    Amount itemName = 0;  // The diamonds.
    Id itemId = 0;
    int itemNum = 1;
    std::string serverName{};
    std::string roleId{};
    std::string openid{};
    VELMORA_FIELDS(price, itemName, itemId, itemNum, serverName, roleId, openid)
};

}  // namespace velmora
