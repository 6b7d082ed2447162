#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/records.h"

// The `data` of the timed activities that "gift/info" lists, and their claims. Tier statuses are 0 not reached,
// 1 claimable, 2 claimed; every claim names its tier by its threshold (`idx`), never by a position, and the server
// works out for itself what is due.
namespace velmora {

/// Level rush: one tier per player level.
struct LevelTier {
    int level = 0;
    int status = 0;
    VELMORA_FIELDS(level, status)
};
struct LevelRushState {
    std::vector<LevelTier> info;
    VELMORA_FIELDS(info)
};

/// Stage rush: one tier per campaign stage, reached once the stage is passed.
struct StageTier {
    Id pass = 0;
    int status = 0;
    VELMORA_FIELDS(pass, status)
};
struct StageRushState {
    std::vector<StageTier> info;
    VELMORA_FIELDS(info)
};

/// Cumulative spending and cumulative recharge: `total` diamonds spent, or price units recharged, in the window.
struct GrandTier {
    Amount grand = 0;
    int status = 0;
    VELMORA_FIELDS(grand, status)
};
struct GrandTotalState {
    double total = 0;
    std::vector<GrandTier> info;
    VELMORA_FIELDS(total, info)
};

/// Recharge feedback: price units recharged in the window.
struct GradeTier {
    Amount grade = 0;
    int status = 0;
    VELMORA_FIELDS(grade, status)
};
struct RechargeFeedbackState {
    double total = 0;
    std::vector<GradeTier> info;
    VELMORA_FIELDS(total, info)
};

/// The claims of the five reward-tier activities: `idx` is the tier's threshold.
struct TierClaimReply {
    RewardList prop;
    VELMORA_FIELDS(prop)
};
struct RechargeFeedbackClaim {
    static constexpr std::string_view kPath = "gift/recharge";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};
struct RechargeTotalClaim {
    static constexpr std::string_view kPath = "gift/rechargetotal";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};
struct ConsumeTotalClaim {
    static constexpr std::string_view kPath = "gift/consumetotal";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};
struct LevelRushClaim {
    static constexpr std::string_view kPath = "gift/speedlevel";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};
struct StageRushClaim {
    static constexpr std::string_view kPath = "gift/speedpass";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};

/// The thirty-day login: a day's `status` is 1 once claimed.
struct MonthLoginDay {
    int day = 0;
    int status = 0;
    VELMORA_FIELDS(day, status)
};
struct MonthLoginState {
    int status_today = 0;  // 1 once today's gift is claimed.
    std::vector<MonthLoginDay> info;
    VELMORA_FIELDS(status_today, info)
};
/// Claims the first unclaimed day; `times` is that day, counted from 1.
struct MonthLoginClaim {
    static constexpr std::string_view kPath = "gift/login";
    struct Reply {
        int times = 0;
        RewardList prop;
        VELMORA_FIELDS(times, prop)
    };
    VELMORA_FIELDS()
};

/// The diamond slot machine: one digit for each of the account's first three days. A day's `status` is 0 to pull,
/// 1 pulled (its `number` is the digit) or 2 missed.
struct ShakeDay {
    int status = 0;
    int number = 0;
    VELMORA_FIELDS(status, number)
};
struct ShakeDiamondState {
    EpochSeconds end_time = 0;
    Amount number = 0;     // The diamonds that the three digits make.
    int status = 0;        // 1 once they are claimed.
    int status_shake = 0;  // 1 once no day is left to pull.
    std::vector<ShakeDay> shakeInfo;
    VELMORA_FIELDS(end_time, number, status, status_shake, shakeInfo)
};
struct ShakeCashRequest {
    static constexpr std::string_view kPath = "gift/shakecash";
    struct Reply {
        std::vector<ShakeDay> shakeInfo;
        VELMORA_FIELDS(shakeInfo)
    };
    VELMORA_FIELDS()
};
struct GetShakeCashRequest {
    static constexpr std::string_view kPath = "gift/getshakecash";
    struct Reply {
        std::vector<PropAmount> prop;
        VELMORA_FIELDS(prop)
    };
    VELMORA_FIELDS()
};

/// The temporary shelter: three windows a day, each of which gives `energy` once. `status` has one digit per
/// window, "1" once taken; the entry's `fetchCount` says how many were taken today.
struct ShelterWindow {
    EpochSeconds start = 0;
    EpochSeconds end = 0;
    VELMORA_FIELDS(start, end)
};
struct ShelterState {
    std::vector<ShelterWindow> time;
    std::string status;
    Amount energy = 0;
    VELMORA_FIELDS(time, status, energy)
};
/// Takes the energy of the window that holds now; the reward's `num` is the energy really granted.
struct ShelterClaim {
    static constexpr std::string_view kPath = "gift/shelter";
    struct Reply {
        RewardItem prop;
        VELMORA_FIELDS(prop)
    };
    VELMORA_FIELDS()
};

}  // namespace velmora
