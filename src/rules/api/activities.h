#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/api/rank.h"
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

/// The growth fund: bought once from VIP 2, then each level row pays its diamonds once the player reaches it. A row's
/// `status` is 0 while the level is too low, 1 claimable (bought or not) and 2 claimed.
struct FundLevel {
    int level = 0;
    int status = 0;
    VELMORA_FIELDS(level, status)
    bool operator==(const FundLevel&) const = default;
};
struct GrowthFundState {
    int status = 0;  // 1 once bought.
    std::vector<FundLevel> info;
    VELMORA_FIELDS(status, info)
};
/// What a purchase took.
struct PurchaseCost {
    Amount gold = 0;
    Amount cash = 0;
    VELMORA_FIELDS(gold, cash)
};
struct FundBuyRequest {
    static constexpr std::string_view kPath = "gift/buyfund";
    static constexpr Amount kPrice = 1000;
    static constexpr int kVip = 2;
    struct Reply {
        PurchaseCost use;
        VELMORA_FIELDS(use)
    };
    VELMORA_FIELDS()
};
/// `idx` is the level of the row; the reply's first reward is its diamonds.
struct FundClaim {
    static constexpr std::string_view kPath = "gift/fund";
    struct Reply {
        Amount idx = 0;
        RewardList prop;
        VELMORA_FIELDS(idx, prop)
    };
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};

/// The first recharge: `status` 1 once the player has paid, until the gift is claimed.
struct FirstRechargeState {
    int status = 0;
    VELMORA_FIELDS(status)
};
struct FirstRechargeClaim {
    static constexpr std::string_view kPath = "gift/firstrecharge";
    using Reply = TierClaimReply;
    VELMORA_FIELDS()
};

/// The daily recharge: the first payment of an activity day unlocks the next day gift of the series. A day's
/// `status` is 0 locked, 1 claimable, 2 claimed.
struct RechargeDay {
    int day = 0;
    int status = 0;
    VELMORA_FIELDS(day, status)
};
struct DailyRechargeState {
    int status_today = 0;  // 1 once today's payment has unlocked a day (or would have, with none left).
    std::vector<RechargeDay> info;
    VELMORA_FIELDS(status_today, info)
};
/// `idx` is the day.
struct DailyRechargeClaim {
    static constexpr std::string_view kPath = "gift/rechargedays";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};

/// The seven-day login: `day` counts the account's days from 1; `status` holds today's three gifts, 0 until taken.
/// Gift 2 needs VIP 1, and gift 3 VIP 4 and the day's `price` in diamonds.
struct WeeklyLoginState {
    int day = 0;
    std::vector<int> status;
    VELMORA_FIELDS(day, status)
};
struct WeeklyLoginClaim {
    static constexpr std::string_view kPath = "gift/happyseven";
    static constexpr int kGifts = 3;
    /// The VIP level that each gift needs.
    static constexpr std::array<int, kGifts> kVip{0, 1, 4};
    using Reply = RewardList;
    Amount idx = 0;  // The gift, 1 to 3.
    VELMORA_FIELDS(idx)
};

/// The turntable. Its coins (item 200015) live only in the entry's `score`; `pay` counts ten for each price unit
/// recharged while it runs. Draw n costs the n-th lowest `money` of the eight prizes and wins that prize.
struct TurntablePrize {
    Id prop_id = 0;
    Amount amount = 0;
    Amount money = 0;
    VELMORA_FIELDS(prop_id, amount, money)
};
struct TurntableInfo {
    std::vector<TurntablePrize> item_info;  // By slot of the ring.
    int buy_times = 1;                      // The next draw, from 1; 9 once every prize is won.
    int times = 0;                          // Free resets left.
    VELMORA_FIELDS(item_info, buy_times, times)
};
struct TurntableTable {
    TurntableInfo info;
    VELMORA_FIELDS(info)
};
struct TurntableDaily {
    int can_get = 0;  // 1 while today's free coins wait.
    VELMORA_FIELDS(can_get)
};
struct TurntableRankRow {
    int rank = 0;
    std::string name;
    Id uid = 0;
    VELMORA_FIELDS(rank, name, uid)
};
/// The top ten by `pay`; the player's own row once their `pay` is above 0.
struct TurntableRankData {
    std::optional<TurntableRankRow> rank;
    std::vector<TurntableRankRow> list;
    VELMORA_FIELDS(rank, list)
};
struct TurntableState {
    Amount score = 0;
    Amount pay = 0;
    TurntableDaily daily;
    TurntableTable turn_table;
    TurntableRankData rank;
    std::vector<int> pay_gift;      // One for each recharge tier (giftconf 26, in table order): 2 once claimed.
    std::optional<int> rank_award;  // Present once the rank reward is claimed.
    VELMORA_FIELDS(score, pay, daily, turn_table, rank, pay_gift, rank_award)
};

/// The coin record: 1 the day's free coins, 2 a recharge (`num` its diamonds), 3 coins bought (`num` the coins).
struct TurntableLogEntry {
    static constexpr int kDaily = 1;
    static constexpr int kRecharge = 2;
    static constexpr int kBought = 3;
    EpochSeconds time = 0;
    int type = 0;
    Amount num = 0;
    VELMORA_FIELDS(time, type, num)
};

struct TurntableDailyClaim {
    static constexpr std::string_view kPath = "turntable/dailyget";
    static constexpr Amount kCoins = 3;
    using Reply = EmptyReply;
    VELMORA_FIELDS()
};
struct TurntableLogRequest {
    static constexpr std::string_view kPath = "turntable/getlog";
    using Reply = std::vector<TurntableLogEntry>;
    VELMORA_FIELDS()
};
/// The prize replies say `status` 1 for done.
struct TurntablePrizeReply {
    int status = 1;
    RewardList add_item;
    VELMORA_FIELDS(status, add_item)
};
struct TurntableDrawRequest {
    static constexpr std::string_view kPath = "turntable/buyitem";
    using Reply = TurntablePrizeReply;
    int buy_times = 0;  // The draw, which must be the next.
    VELMORA_FIELDS(buy_times)
};
/// `cash` is the price the player was shown: 0 while free resets remain, else kPrice.
struct TurntableResetRequest {
    static constexpr std::string_view kPath = "turntable/refresh";
    static constexpr Amount kPrice = 50;
    static constexpr int kFreeResets = 2;
    struct Reply {
        int status = 1;
        TurntableInfo info;
        VELMORA_FIELDS(status, info)
    };
    Amount cash = 0;
    VELMORA_FIELDS(cash)
};
struct TurntableBuyCoinsRequest {
    static constexpr std::string_view kPath = "turntable/buycash";
    static constexpr Amount kDiamondsACoin = 10;
    static constexpr Amount kMostAtOnce = 10000;
    struct Reply {
        int status = 1;
        Amount cost = 0;
        Amount add_score = 0;
        VELMORA_FIELDS(status, cost, add_score)
    };
    Amount num = 0;
    VELMORA_FIELDS(num)
};
struct TurntableRankRequest {
    static constexpr std::string_view kPath = "turntable/getpayrank";
    using Reply = TurntableRankData;
    VELMORA_FIELDS()
};
/// Once the ranking is final, `end` + kClaimDelay, the top ten claim their band (giftconf 25) once.
struct TurntableRankClaim {
    static constexpr std::string_view kPath = "turntable/getrankaward";
    static constexpr EpochSeconds kClaimDelay = 1800;
    static constexpr int kRewardedRanks = 10;
    using Reply = RewardList;
    int rank = 0;
    VELMORA_FIELDS(rank)
};
/// `num` is the tier's place among the giftconf rows of type 26, from 1.
struct TurntableTierClaim {
    static constexpr std::string_view kPath = "turntable/getpayaward";
    using Reply = TurntablePrizeReply;
    int num = 0;
    VELMORA_FIELDS(num)
};

/// Timed recruiting: `total` heroes drawn with diamonds in the window; a tier is named by its `times`.
struct RecruitTier {
    Amount times = 0;
    int status = 0;
    VELMORA_FIELDS(times, status)
};
struct TimedRecruitState {
    Amount total = 0;
    std::vector<RecruitTier> info;
    VELMORA_FIELDS(total, info)
};
/// The reply names the tier again with its new status.
struct TimedRecruitClaim {
    static constexpr std::string_view kPath = "gift/recruit";
    struct Reply {
        RewardList prop;
        Amount idx = 0;
        int status = 0;
        VELMORA_FIELDS(prop, idx, status)
    };
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};

/// Equipment strengthening: `score` strengthen stones used in the window; a tier is named by its `grand`.
struct StrengthenScoreState {
    Amount score = 0;
    std::vector<GrandTier> info;
    VELMORA_FIELDS(score, info)
};
struct StrengthenTierClaim {
    static constexpr std::string_view kPath = "gift/propstrengthen";
    using Reply = TierClaimReply;
    Amount idx = 0;
    VELMORA_FIELDS(idx)
};
/// The strengthen board: the rows of the other boards, ranked by stones used. Once it is final (`end` +
/// kFinalDelay) every ranked player is sent the rewards of their place by mail.
struct StrengthenRankRequest {
    static constexpr std::string_view kPath = "rank/propstrengthen";
    static constexpr EpochSeconds kFinalDelay = 1800;
    static constexpr int kListed = 50;
    using Reply = RankBoard;
    VELMORA_FIELDS()
};

/// The strengthening packs: the entry is a bare list of the packs bought, [pack 1, pack 2]; pack 3 has no limit.
using StrengthenPackState = std::vector<Amount>;
struct StrengthenPackBuy {
    static constexpr std::string_view kPath = "gift/strengthenspecial";
    static constexpr int kPacks = 3;
    /// The times each pack may be bought in a window; 0 for no limit.
    static constexpr std::array<Amount, kPacks> kLimits{1, 5, 0};
    using Reply = TierClaimReply;
    Amount idx = 0;  // The pack, 1 to 3.
    VELMORA_FIELDS(idx)
};

/// The summon ranking: ten points for each hero drawn with diamonds; three boxes, ascending by `grand`.
/// `rank_status` is 1 once the rank reward is claimed, or once it is final and nothing can be claimed.
struct SummonBox {
    Amount grand = 0;
    int status = 0;
    VELMORA_FIELDS(grand, status)
};
struct SummonRankState {
    Amount score = 0;
    std::vector<SummonBox> info;
    int rank_status = 0;
    VELMORA_FIELDS(score, info, rank_status)
};
struct SummonBoxClaim {
    static constexpr std::string_view kPath = "gift/recruitrank";
    using Reply = TierClaimReply;
    Amount idx = 0;  // The box's `grand`.
    VELMORA_FIELDS(idx)
};
struct SummonRankRequest {
    static constexpr std::string_view kPath = "rank/recruitrank";
    static constexpr int kListed = 50;
    using Reply = RankBoard;
    VELMORA_FIELDS()
};
/// Once the board is final (`end` + kFinalDelay), ranks 1 to kRewardedRanks with at least kLeastScore points claim
/// the band of their final rank (giftconf 20) once.
struct SummonRankClaim {
    static constexpr std::string_view kPath = "gift/recruitrankrank";
    static constexpr EpochSeconds kFinalDelay = 1800;
    static constexpr int kRewardedRanks = 20;
    static constexpr Amount kLeastScore = 50;
    static constexpr Amount kPointsAHero = 10;
    using Reply = TierClaimReply;
    VELMORA_FIELDS()
};

}  // namespace velmora
