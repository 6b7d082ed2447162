#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// The kinds of draw.
enum RaffleKind : int {
    /// For one recruit card.
    RAFFLE_GOLD_SINGLE = 1,
    RAFFLE_DIAM_SINGLE = 2,
    RAFFLE_DIAM_MULTIP = 3,
    /// For as many recruit cards as the player has, up to ten.
    RAFFLE_PROP_TEN = 4,
};

inline constexpr int kMultipleDraws = 10;
inline constexpr Amount DIAM_CNT_ONCE = 300;
inline constexpr Amount DIAM_CNT_TEN = 2700;

/// Of a single diamond draw that is not free.
constexpr Amount singleDrawPrice(Amount halfPriceDraws) {
    return halfPriceDraws > 0 ? DIAM_CNT_ONCE / 2 : DIAM_CNT_ONCE;
}

enum GiftKind : int { HERO_GIFT_RAL = 1, PROP_GIFT_RAL = 2 };

struct DrawDisplayEntry {
    int ptype = 0;  // GiftKind.
    Id id = 0;
    Amount amount = 0;  // 0 for a hero.
    VELMORA_FIELDS(ptype, id, amount)
};

struct DrawReply {
    RewardList prop{};  // With the cards that stand in for heroes already owned; without the cards spent.
    std::vector<DrawDisplayEntry> display{};
    std::vector<HeroRecord> hero{};  // The new ones.
    Amount cash = 0;                 // Spent.
    std::int64_t time = 0;           // Seconds to the next free draw.
    Amount fragment_num = 0;         // Recruit cards spent.
    VELMORA_FIELDS(prop, display, hero, cash, time, fragment_num)
};

struct DrawRequest {
    static constexpr std::string_view kPath = "user/box";
    using Reply = DrawReply;

    int ptype = 0;  // RaffleKind.
    std::optional<Id> qid{};
    VELMORA_FIELDS(ptype, qid)
};

/// The `data` of the activity TYPE_RECRUIT_DISCOUNT.
struct RecruitDiscountState {
    Amount have = 0;
    VELMORA_FIELDS(have)
};

}  // namespace velmora
