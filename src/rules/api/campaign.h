#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/api/home.h"
#include "rules/api/rank.h"

namespace velmora {

/// Takes the rewards of a stage that was won with three stars, `num` times over, without a fight.
struct SweepRequest {
    static constexpr std::string_view kPath = "pve/fast";
    static constexpr int kMostSweeps = 10;
    /// For each sweep once the day's free ones are used up.
    static constexpr Amount kDiamonds = 1;
    static constexpr int kVipLevel = 1;
    static constexpr int kBatchVipLevel = 3;

    struct Drops {
        int id = 0;  // Numbers the sweeps from 0.
        std::vector<PropAmount> prop{};
        VELMORA_FIELDS(id, prop)
    };
    struct Reply {
        Amount energy = 0;  // Before what new levels give.
        EpochSeconds server_time = 0;
        EpochSeconds energy_time = 0;
        PlayerExpGain user_info{};
        RewardList prop_info{};  // Every gain, the gold included.
        Amount gold = 0;
        std::vector<Drops> prop_view{};
        VELMORA_FIELDS(energy, server_time, energy_time, user_info, prop_info, gold, prop_view)
    };

    Id id = 0;
    int num = 0;
    std::optional<std::string> qid{};
    VELMORA_FIELDS(id, num, qid)
};

/// Buys back the day's tries of an elite stage.
struct BuyEliteTriesRequest {
    static constexpr std::string_view kPath = "shop/passnum";
    using Reply = EmptyReply;

    Id id = 0;
    VELMORA_FIELDS(id)
};

struct DailyCopyRecord {
    static constexpr int kOpen = 1;
    static constexpr int kNotToday = 2;
    static constexpr int kEnded = 3;

    Id id = 0;  // The `scene_id` of its stages.
    int state = kOpen;
    int num = 0;  // Entries used today.
    int num_max = 0;
    VELMORA_FIELDS(id, state, num, num_max)
};

/// The evening's score battle.
struct RaidRecord {
    static constexpr int kOpen = 1;

    Id id = 900002;
    int state = kOpen;
    std::int64_t time = 5000;  // Seconds until it opens; counts while it is not open.
    std::int64_t wait = 30;    // Seconds until the squad has revived; counts while it is open.
    VELMORA_FIELDS(id, state, time, wait)
};

struct DailyPassInfo {
    std::vector<DailyCopyRecord> pvepass{};
    RaidRecord raid{};
    RewardList prize{};  // Paid just now, for the rank of an earlier evening.
    VELMORA_FIELDS(pvepass, raid, prize)
};

struct DailyPassRequest {
    static constexpr std::string_view kPath = "pve/activity";
    using Reply = DailyPassInfo;

    VELMORA_FIELDS()
};

/// Today's scores.
struct RaidRankRequest {
    static constexpr std::string_view kPath = "rank/raid";
    using Reply = RankBoard;

    VELMORA_FIELDS()
};

/// Ends the wait between two fights of the score battle.
struct RaidReviveRequest {
    static constexpr std::string_view kPath = "pve/rrwt";
    static constexpr Amount kDiamonds = 20;
    struct Reply {
        Amount cost_cash = 0;
        VELMORA_FIELDS(cost_cash)
    };

    VELMORA_FIELDS()
};

}  // namespace velmora
