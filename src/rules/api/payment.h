#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pay_records.h"
#include "rules/records.h"

namespace velmora {

struct CashPack {
    static constexpr Id kMonthCard = 100;
    /// The month card may be bought again once no more than this many days are left on it.
    static constexpr int kMonthCardRenewalDays = 3;

    Id id = 0;
    Amount cash = 0;
    Amount extra_cash = 0;
    double price = 0;
    int state = 0;          // 1 while its once-only bonus is open.
    int vip_card_time = 0;  // On the month card: days left.
    VELMORA_FIELDS(id, cash, extra_cash, price, state, vip_card_time)
};

struct PayState {
    int vip_card_time = 0;
    Amount cash = 0;  // Held.
    Amount pay_cash_count = 0;
    int vip = 0;
    std::vector<CashPack> cashlist{};
    VELMORA_FIELDS(vip_card_time, cash, pay_cash_count, vip, cashlist)
};

struct CashListRequest {
    static constexpr std::string_view kPath = "shop/cashlist";
    using Reply = std::vector<CashPack>;

    VELMORA_FIELDS()
};

struct PayStateRequest {
    static constexpr std::string_view kPath = "user/paystate";
    using Reply = PayState;

    VELMORA_FIELDS()
};

/// A refusal means that the payment has not arrived yet.
struct CheckOrderRequest {
    static constexpr std::string_view kPath = "user/checkorder";
    struct Reply {
        std::optional<CashPack> item{};  // What was paid for; absent for an order that is void.
        VELMORA_FIELDS(item)
    };

    std::string order{};
    VELMORA_FIELDS(order)
};

/// It counts only when the reply's `msg` is "ok".
struct SdkCredit {
    Amount cash = 0;  // Gained.
    int vip = 0;
    VELMORA_FIELDS(cash, vip)
};

/// Collects what was paid to the SDK while the game was not running.
struct CheckBalanceRequest {
    static constexpr std::string_view kPath = "shop/checkbalance";
    using Reply = SdkCredit;

    std::string openid{};
    std::string token{};
    std::string pf{};
    std::string pfKey{};
    std::string platform{};
    std::string payToken{};
    VELMORA_FIELDS(openid, token, pf, pfKey, platform, payToken)
};

struct SdkPayRequest {
    static constexpr std::string_view kPath = "shop/qqpay";
    using Reply = SdkCredit;

    int resultCode = 0;
    int payChannel = 0;
    int payState = 0;
    int providerState = 0;
    Amount saveNum = 0;
    Id itemId = 0;
    std::string orderId{};
    std::string openid{};
    std::string token{};
    std::string pf{};
    std::string pfKey{};
    std::string platform{};
    std::string payToken{};
    VELMORA_FIELDS(resultCode, payChannel, payState, providerState, saveNum, itemId, orderId, openid, token, pf, pfKey,
                   platform, payToken)
};

/// Passes on a store's purchase record. Its answer stands outside the usual envelope, as LorvikVerdict.
struct LorvikCallbackRequest {
    static constexpr std::string_view kPath = "pay/lorvikcallback";
    struct Reply {
        VELMORA_FIELDS()
    };

    std::string device_id{};
    std::string open_id{};
    std::string platform{};
    Amount price = 0;
    Id uid = 0;
    std::string device{};
    std::string orderId{};
    Amount priceAmountMicros = 0;
    std::string priceCurrencyCode{};
    Id itemId = 0;
    std::string signature{};
    VELMORA_FIELDS(device_id, open_id, platform, price, uid, device, orderId, priceAmountMicros, priceCurrencyCode,
                   itemId, signature)
};

struct LorvikVerdict {
    static constexpr std::string_view kOk = "ok";
    struct Result {
        Amount price = 0;
        Amount cash = 0;  // Credited.
        VELMORA_FIELDS(price, cash)
    };
    std::string result_desc{};
    Result result{};
    VELMORA_FIELDS(result_desc, result)
};

}  // namespace velmora
