/*
 * Describes the calls that turn items into other goods: composing, opening, using and selling.
 * Each request ties a `kPath` to the `Reply` type that answers it, and its VELMORA_FIELDS list
 * names the members that are carried, so a new member must be added there too. `id` is not the
 * same kind of number throughout: chests and gift bags go by item id, while gold cards, energy
 * potions and sales go by owned id.
 */
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

// Nested under `use` in the compose replies, so the gold is an object there and not a bare number.
struct GoldUse {
    Amount gold = 0;
    VELMORA_FIELDS(gold)
};

// Shared by the direct and the quick compose, so a change to its fields alters both replies.
struct ComposeReply {
    RewardList get_goods{};
    GoldUse use{};
    std::vector<PropAmount> use_goods{};
    VELMORA_FIELDS(get_goods, use, use_goods)
};

/// Makes one item from its direct materials.
struct ComposeRequest {
    static constexpr std::string_view kPath = "prop/advance";
    using Reply = ComposeReply;

    Id prop_id = 0;
    VELMORA_FIELDS(prop_id)
};

/// Makes one item, and on the way the materials that are missing.
struct QuickComposeRequest {
    static constexpr std::string_view kPath = "prop/autoadvance";
    using Reply = ComposeReply;

    Id prop_id = 0;
    VELMORA_FIELDS(prop_id)
};

struct ComposeFragmentRequest {
    static constexpr std::string_view kPath = "prop/compose";
    struct Reply {
        GoldUse use{};
        // Holds UsedItem entries, unlike the list of the same name in ComposeReply, which holds
        // PropAmount.
        std::vector<UsedItem> use_goods{};
        RewardList get_goods{};
        VELMORA_FIELDS(use, use_goods, get_goods)
    };

    Id prop_id = 0;  // Of the fragment.
    VELMORA_FIELDS(prop_id)
};

struct OpenChestRequest {
    static constexpr std::string_view kPath = "prop/open";
    struct Reply {
        // A list of items here, whereas `use` in the compose replies is an amount of gold.
        std::vector<UsedItem> use{};
        RewardList get_goods{};
        VELMORA_FIELDS(use, get_goods)
    };

    Id id = 0;  // The item id of the chest or of its key.
    Amount num = 0;
    VELMORA_FIELDS(id, num)
};

struct UseGoldCardRequest {
    static constexpr std::string_view kPath = "prop/goldcard";
    struct Reply {
        RewardList prop{};
        std::vector<UsedItem> use_goods{};
        VELMORA_FIELDS(prop, use_goods)
    };

    Id id = 0;  // The owned id.
    Amount num = 0;
    VELMORA_FIELDS(id, num)
};

// Its members are optional so that an absent value can be told from 0; check each before reading
// it.
struct EnergyGain {
    std::optional<Amount> energy{};  // Now held.
    std::optional<EpochSeconds> energy_time{};
    std::optional<Amount> change_energy{};
    VELMORA_FIELDS(energy, energy_time, change_energy)
};

struct UseEnergyPotionRequest {
    static constexpr std::string_view kPath = "prop/energywater";
    struct Reply {
        Amount gold = 0;  // Gained.
        EnergyGain energy{};
        std::vector<UsedItem> use_goods{};
        VELMORA_FIELDS(gold, energy, use_goods)
    };

    Id id = 0;  // The owned id.
    Amount num = 0;
    VELMORA_FIELDS(id, num)
};

struct OpenGiftBagRequest {
    static constexpr std::string_view kPath = "prop/openbag";
    struct Reply {
        // This pair matches a chest's `use` and `get_goods` in type, but not in name.
        std::vector<UsedItem> prop_use{};
        RewardList prop_get{};
        VELMORA_FIELDS(prop_use, prop_get)
    };

    Id id = 0;  // The item id.
    Amount num = 0;
    VELMORA_FIELDS(id, num)
};

struct SellPropRequest {
    static constexpr std::string_view kPath = "prop/sell";
    struct Reply {
        // The reply does not repeat what was sold; that stands only in the request's `id` and
        // `num`.
        Amount gold = 0;  // Earned.
        VELMORA_FIELDS(gold)
    };

    Id id = 0;  // The owned id.
    Amount num = 0;
    VELMORA_FIELDS(id, num)
};

}  // namespace velmora
