#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/records.h"

namespace velmora {

struct BuyGoldRequest {
    static constexpr std::string_view kPath = "shop/gold";
    struct Reply {
        Amount cash = 0;
        Amount gold = 0;
        int buy_gold = 0;
        int multiple = 1;
        VELMORA_FIELDS(cash, gold, buy_gold, multiple)
    };

    std::optional<Id> qid;
    VELMORA_FIELDS(qid)
};

/// What gaining experience did to the player.
struct PlayerExpGain {
    Amount add_exp = 0;
    /// The level now, and the experience within it.
    int level = 0;
    Amount exp = 0;
    int levelup = 0;
    VELMORA_FIELDS(add_exp, level, exp, levelup)
};

struct QuestAwardRequest {
    static constexpr std::string_view kPath = "quest/award";
    struct Reply {
        PlayerExpGain exp;
        std::vector<TaskRecord> new_;
        std::vector<RewardItem> prop;
        VELMORA_FIELDS(exp, new_, prop)
    };

    Id qid = 0;
    /// Set when the same claim has gone unanswered: if it was paid all the same, its reply is given again.
    std::optional<int> again{};
    VELMORA_FIELDS(qid, again)
};

/// Buys kEnergyPerPurchase energy at today's next price.
struct BuyEnergyRequest {
    static constexpr std::string_view kPath = "shop/energy";
    struct Reply {
        int buy_energy = 0;  // Purchases today, this one included.
        VELMORA_FIELDS(buy_energy)
    };

    VELMORA_FIELDS()
};

}  // namespace velmora
