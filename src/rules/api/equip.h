#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rules/records.h"

namespace velmora {

struct StrengthenRequest {
    static constexpr std::string_view kPath = "equip/strengthen";
    struct Reply {
        Id id = 0;
        int strengthen = 0;  // The level now.
        Id consume_id = 0;   // The owned id of the stones; 0 when none were spent.
        Amount consume_num = 0;
        Amount gold = 0;  // Spent.
        int st_rate = 0;  // 0 after a success; else the bonus on the next attempt.
        VELMORA_FIELDS(id, strengthen, consume_id, consume_num, gold, st_rate)
    };

    Id id = 0;
    std::optional<Id> qid{};
    VELMORA_FIELDS(id, qid)
};

struct StrengthenLevel {
    Id id = 0;
    int strengthen = 0;
    VELMORA_FIELDS(id, strengthen)
};

/// Swaps the strengthen levels of two pieces.
struct TransferRequest {
    static constexpr std::string_view kPath = "equip/exchange";
    struct Reply {
        std::vector<StrengthenLevel> info{};
        std::vector<PropRecord> equip{};
        RewardList items{};
        Amount cash = 0;  // Spent.
        VELMORA_FIELDS(info, equip, items, cash)
    };

    Id id1 = 0;
    Id id2 = 0;
    VELMORA_FIELDS(id1, id2)
};

struct RefineRequest {
    static constexpr std::string_view kPath = "equip/refine";
    static constexpr int kOnceForGold = 1;
    static constexpr int kTenForGold = 2;
    static constexpr int kOnceForDiamonds = 3;
    static constexpr int kTenForDiamonds = 4;
    struct Reply {
        Amount gold = 0;  // Spent.
        Amount cash = 0;  // Spent.
        std::vector<UsedItem> useitem{};
        std::vector<RefineAttr> attr{};  // The result, not yet kept.
        VELMORA_FIELDS(gold, cash, useitem, attr)
    };

    int type = 0;
    Id idx = 0;  // The owned id.
    VELMORA_FIELDS(type, idx)
};

struct SaveRefineRequest {
    static constexpr std::string_view kPath = "equip/saveattr";
    struct Reply {
        RefineRecord refine{};
        VELMORA_FIELDS(refine)
    };

    Id idx = 0;    // The owned id.
    int save = 0;  // 1 keeps the result, 0 discards it.
    VELMORA_FIELDS(idx, save)
};

/// Breaks up one piece, or every free piece of the given qualities.
struct DecomposeRequest {
    static constexpr std::string_view kPath = "equip/decompose";
    struct Reply {
        std::vector<Id> ids{};
        RewardList props{};
        VELMORA_FIELDS(ids, props)
    };

    std::optional<Id> idx{};
    std::optional<std::vector<int>> quality{};
    VELMORA_FIELDS(idx, quality)
};

}  // namespace velmora
