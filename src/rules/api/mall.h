#pragma once

#include <optional>
#include <string_view>

#include "rules/records.h"

namespace velmora {

struct Payment {
    Amount gold = 0;
    Amount cash = 0;
    Amount garnet = 0;
    Amount survival = 0;
    VELMORA_FIELDS(gold, cash, garnet, survival)
};

struct PurchaseReply {
    RewardList prop{};
    Payment use{};
    std::optional<BuyTimesRecord> buytimes_info{};  // Only from the mall.
    VELMORA_FIELDS(prop, use, buytimes_info)
};

/// `idx` is the goods id.
struct MallBuyRequest {
    static constexpr std::string_view kPath = "shop/newbuy";
    using Reply = PurchaseReply;

    int shop = 0;  // ShopTypeConstants.
    Id idx = 0;
    Amount buy_num = 0;
    VELMORA_FIELDS(shop, idx, buy_num)
};

/// For the arena and plunder shops: `idx` is the place in the shop's list, from 1.
struct ShopBuyRequest {
    static constexpr std::string_view kPath = "shop/buy";
    using Reply = PurchaseReply;

    int shop = 0;  // ShopTypeConstants.
    Id idx = 0;
    Amount buy_num = 0;
    VELMORA_FIELDS(shop, idx, buy_num)
};

}  // namespace velmora
