#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// One slot of the arena or plunder shop.
struct ShopSlotRecord {
    static constexpr int kSoldOut = 1;

    Id prop_id = 0;
    Amount amount = 0;
    Amount value = 0;  // The price, in the shop's coin.
    int status = 0;
    VELMORA_FIELDS(prop_id, amount, value, status)
};

struct ExchangeShopInfo {
    /// When the goods are drawn anew, as it is shown.
    std::string next_time{};
    int count = 0;  // Refreshes bought today.
    std::vector<ShopSlotRecord> shop{};
    VELMORA_FIELDS(next_time, count, shop)
};

struct ArenaShopRequest {
    static constexpr std::string_view kPath = "shop/arena";
    using Reply = ExchangeShopInfo;

    VELMORA_FIELDS()
};

struct ExpeditionShopRequest {
    static constexpr std::string_view kPath = "shop/expedition";
    using Reply = ExchangeShopInfo;

    VELMORA_FIELDS()
};

/// Draws the goods anew, for diamonds.
struct ShopRefreshRequest {
    static constexpr std::string_view kPath = "shop/refresh";
    struct Reply {
        int count = 0;
        std::vector<ShopSlotRecord> shop{};
        Amount use = 0;  // Diamonds spent.
        VELMORA_FIELDS(count, shop, use)
    };

    int shop = 0;  // ShopTypeConstants.
    VELMORA_FIELDS(shop)
};

}  // namespace velmora
