#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

struct TrainHeroRequest {
    static constexpr std::string_view kPath = "hero/train";
    struct Reply {
        std::vector<PropAmount> use{};
        std::vector<HeroChange> expinfo{};
        VELMORA_FIELDS(use, expinfo)
    };

    Id hero_id = 0;
    std::vector<Amount> num{};  // How many of each of kExpPotionIds.
    VELMORA_FIELDS(hero_id, num)
};

struct BuySkillPointRequest {
    static constexpr std::string_view kPath = "hero/buyskillpoint";
    struct Reply {
        std::optional<int> buy_skill{};  // Purchases today, with this one.
        std::optional<Amount> cash{};    // Spent.
        std::optional<int> point{};      // Now held.
        VELMORA_FIELDS(buy_skill, cash, point)
    };

    VELMORA_FIELDS()
};

struct RaiseSkillRequest {
    static constexpr std::string_view kPath = "hero/skillpoint";
    struct Reply {
        Amount gold = 0;  // Spent.
        VELMORA_FIELDS(gold)
    };

    Id hero_id = 0;
    int id = 0;  // The skill slot, from 1.
    std::optional<Id> qid{};
    VELMORA_FIELDS(hero_id, id, qid)
};

struct BindItemRequest {
    static constexpr std::string_view kPath = "hero/binditem";
    using Reply = EmptyReply;

    Id hero_id = 0;
    int pos = 0;  // The advance slot, from 1.
    Id id = 0;    // The owned id of the item.
    VELMORA_FIELDS(hero_id, pos, id)
};

struct AdvanceHeroRequest {
    static constexpr std::string_view kPath = "hero/upgrade";
    struct Reply {
        Id hero_id = 0;
        int quality = 0;
        VELMORA_FIELDS(hero_id, quality)
    };

    Id hero_id = 0;
    VELMORA_FIELDS(hero_id)
};

struct UnlockHeroRequest {
    static constexpr std::string_view kPath = "hero/unlock";
    struct Reply {
        HeroRecord hero{};
        Id prop_id = 0;  // The card that was spent.
        VELMORA_FIELDS(hero, prop_id)
    };

    Id hero_id = 0;
    VELMORA_FIELDS(hero_id)
};

struct StarUpRequest {
    static constexpr std::string_view kPath = "hero/starup";
    struct Reply {
        Id hero_id = 0;
        int star = 1;
        Id prop_id = 0;  // The card that was spent.
        VELMORA_FIELDS(hero_id, star, prop_id)
    };

    Id hero_id = 0;
    VELMORA_FIELDS(hero_id)
};

/// Opens a hero's fourth skill.
struct UnlockSkillRequest {
    static constexpr std::string_view kPath = "hero/unlockskill";
    struct Reply {
        Id hero_id = 0;
        std::vector<int> skill_level{};
        PropCount cost_item{};  // `num` is the change, so it is negative.
        VELMORA_FIELDS(hero_id, skill_level, cost_item)
    };

    Id hero_id = 0;
    VELMORA_FIELDS(hero_id)
};

/// Makes an owned hero's head the player's avatar.
struct SetCaptainRequest {
    static constexpr std::string_view kPath = "user/setcaptain";
    using Reply = EmptyReply;

    Id hid = 0;
    VELMORA_FIELDS(hid)
};

}  // namespace velmora
