/*
 * Builds the list of activities that a player sees, with the state behind each entry, and hands
 * out tier rewards. Listing walks the calendar: a row is matched to its kind, given its latest
 * window and passed to the kind's fill function, which may still drop it. Claims are read from the
 * progress kept for the window, while whether a tier is reached is worked out anew from the player
 * each time. Display and claim share tierStatus, so they agree on what can be claimed. Building
 * the states changes nothing on the player; claiming a tier does.
 */
#include "server/game/activity_states.h"

#include <fmt/core.h>
#include <algorithm>
#include <array>

#include "base/clock.h"
#include "rules/api/recruit.h"
#include "rules/campaign.h"
#include "server/game/draw_activities.h"
#include "server/game/inventory.h"
#include "server/game/recharge_activities.h"
#include "server/game/strengthen_activities.h"
#include "server/game/turntable.h"

namespace velmora::server {
namespace {

using Type = ActivityType;

constexpr int kShakeDays = 3;
/// How long after its three days the slot machine waits to be paid.
constexpr std::int64_t kShakeGraceDays = 7;

/// Seconds of the activity day: lunch, dinner and the evening in the server's time zone.
constexpr std::array<std::array<int, 2>, 3> kShelterHours{{{4, 6}, {10, 12}, {13, 15}}};

// Null progress means that nothing was done in the window, so nothing counts as claimed.
bool isClaimed(const ActivityProgress* progress, std::int64_t key) {
    return progress && contains(progress->claimed, key);
}

bool isReached(const Call& call, int type, const ActivityWindow& window, std::int64_t key) {
    switch (type) {
        case Type::TYPE_LIMIT_GRADE: return call.player.level >= key;
        case Type::TYPE_TIMED_TURNING: return isStageWon(call.player, key);
        case Type::TYPE_TOTAL_CONSUMPTION: return spentIn(call.player, window) >= key;
        case Type::TYPE_LIMIT_RECRUIT_HERO: return timedRecruitCount(call, window) >= key;
        case Type::TYPE_EQUIP_STRENGTHEN: return stonesIn(call.player, window) >= key;
        case Type::TYPE_CALL_HERO: return summonScore(call, window) >= key;
        // Both recharge activities end up here, and so would any type without a case of its own: a
        // new kind of tier needs its case above, or it is judged by money paid.
        default: return rechargedIn(call.player, window) >= static_cast<double>(key);
    }
}

Rows<GiftConfig> sortedGifts(const Call& call, int type) {
    Rows<GiftConfig> rows = call.tables.giftsOfType(type);
    // Tiers are shown from the lowest value up; rows of equal value keep the order of the table.
    std::ranges::stable_sort(rows, {}, &GiftConfig::value);
    return rows;
}

// The tier types name their threshold differently, so the caller passes the member to fill. The
// status is worked out from the row's own value, before the cast to that member's type.
template <class Tier, class Key>
std::vector<Tier> tiersOf(const Call& call, int type, const ActivityWindow& window, Key Tier::*key) {
    std::vector<Tier> tiers;
    for (const GiftConfig* row : sortedGifts(call, type)) {
        Tier& tier = tiers.emplace_back();
        tier.*key = static_cast<Key>(row->value);
        tier.status = tierStatus(call, type, window, row->value);
    }
    return tiers;
}

Json tierData(const Call& call, int type, const ActivityWindow& window) {
    switch (type) {
        case Type::TYPE_LIMIT_GRADE: return encode(LevelRushState{tiersOf(call, type, window, &LevelTier::level)});
        case Type::TYPE_TIMED_TURNING: return encode(StageRushState{tiersOf(call, type, window, &StageTier::pass)});
        case Type::TYPE_TOTAL_CONSUMPTION:
            // The figure shown is the same sum that isReached compares, so a total of 300 and a
            // tier at 300 agree.
            return encode(GrandTotalState{static_cast<double>(spentIn(call.player, window)),
                                          tiersOf(call, type, window, &GrandTier::grand)});
        case Type::TYPE_TOTAL_CHARGE:
            return encode(
                GrandTotalState{rechargedIn(call.player, window), tiersOf(call, type, window, &GrandTier::grand)});
        default:
            return encode(RechargeFeedbackState{rechargedIn(call.player, window),
                                                tiersOf(call, type, window, &GradeTier::grade)});
    }
}

/// Fills the entry of an activity that is listed, or says that it is not listed for this player now.
using FillEntry = bool (*)(const Call&, const ActivityWindow&, ActivityEntry&);

struct ActivityKind {
    int type;
    bool listedOutsideItsDays;  // It shows before or after its days, as long as it has something to give.
    // Called last, with type, dates and name already set. On false the whole entry is dropped,
    // whatever was written to it.
    FillEntry fill;
};

template <class State>
bool carry(ActivityEntry& entry, const State& state) {
    entry.data = encode(state);
    return true;
}

// For activities whose entry is only its dates and name; its data is left as it was.
bool listedBare(const Call&, const ActivityWindow&, ActivityEntry&) { return true; }

bool fillTiers(const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
    entry.data = tierData(call, entry.type, window);
    return true;
}

// The state function is a template argument, not a captured value, so each instance is a plain
// function that fits FillEntry. It suits states that are listed whenever their window holds.
template <auto StateOf>
bool fillWith(const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
    return carry(entry, StateOf(call, window));
}

/// Every kind of activity that this server runs, and how its entry is made.
constexpr auto kKinds = std::to_array<ActivityKind>({
    {Type::TYPE_SHAKE_CASH, true,
     [](const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
         // The state is built before the listing check because that check reads it; carry runs
         // only if the check passes.
         const ShakeDiamondState state = shakeState(call, window);
         return isShakeListed(call, window, state) && carry(entry, state);
     }},
    {Type::TYPE_QUOROMBREL, true,
     [](const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
         return isTurntableListed(call, window) && carry(entry, turntableState(call, window));
     }},
    {Type::TYPE_CALL_HERO, true,
     [](const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
         return isSummonRankListed(call, window) && carry(entry, summonRankState(call, window));
     }},
    {Type::TYPE_LIMIT_GRADE, false, fillTiers},
    {Type::TYPE_TIMED_TURNING, false, fillTiers},
    {Type::TYPE_TOTAL_CONSUMPTION, false, fillTiers},
    {Type::TYPE_CHARGE_FEEDBACK, false, fillTiers},
    {Type::TYPE_TOTAL_CHARGE, false, fillTiers},
    {Type::TYPE_MONTHLY_LOGIN_GIFT, false,
     [](const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
         const MonthLoginState state = monthLoginState(call, window);
         // This is also true of an empty list, so the activity stays hidden when the gift table
         // has no rows for it.
         const bool allTaken =
             std::ranges::all_of(state.info, [](const MonthLoginDay& day) { return day.status == 1; });
         return !allTaken && carry(entry, state);
     }},
    {Type::TYPE_SIGN_IN, false,
     [](const Call& call, const ActivityWindow&, ActivityEntry& entry) {
         // A player without a week record gets a default one, so the entry is listed all the same.
         return carry(entry, call.player.week.value_or(WeekRecord{}));
     }},
    {Type::TYPE_TEMP_SHELTER, false,
     [](const Call& call, const ActivityWindow&, ActivityEntry& entry) {
         const ShelterState state = shelterState(call);
         // The status holds one character per meal window, so "101" counts as 2 fetched.
         entry.fetchCount = static_cast<int>(std::ranges::count(state.status, '1'));
         return carry(entry, state);
     }},
    {Type::TYPE_GROWTH_PLAN, false, fillWith<growthFundState>},
    {Type::TYPE_FIRST_CHARGE, false,
     [](const Call& call, const ActivityWindow& window, ActivityEntry& entry) {
         // An empty state keeps the entry off the list.
         const std::optional<FirstRechargeState> state = firstRechargeState(call, window);
         return state && carry(entry, *state);
     }},
    {Type::TYPE_EVERYDAY_CHARGE, false, fillWith<dailyRechargeState>},
    {Type::TYPE_WEEKLY_LOGIN, false, fillWith<weeklyLoginState>},
    {Type::TYPE_LIMIT_RECRUIT_HERO, false, fillWith<timedRecruitState>},
    {Type::TYPE_EQUIP_STRENGTHEN, false, fillWith<strengthenState>},
    {Type::TYPE_STRENGTHEN_FAVORABLE, false, fillWith<strengthenPackState>},
    {Type::TYPE_RECRUIT_DISCOUNT, false,
     [](const Call& call, const ActivityWindow&, ActivityEntry& entry) {
         return call.player.halfPriceDraws != 0 && carry(entry, RecruitDiscountState{call.player.halfPriceDraws});
     }},
    {Type::TYPE_WELFARE_WEEK, false, listedBare},
    {Type::TYPE_DUANWU, false, listedBare},
});

const ActivityKind* kindOf(int type) {
    const auto* kind = std::ranges::find(kKinds, type, &ActivityKind::type);
    return kind == kKinds.end() ? nullptr : kind;
}

/// The entry of one row of the calendar, if it is listed now.
std::optional<ActivityEntry> entryOf(const Call& call, const CalendarRow& row) {
    const ActivityKind* kind = kindOf(row.type);
    if (!kind) return std::nullopt;  // No kind of activity that this server runs.
    const std::optional<ActivityWindow> window = latestWindow(row, call.player.createdDay, activityDay(call.now));
    // latestWindow gives no window that has yet to start, so the exemption lets through one that
    // has ended. How long it then stays listed is up to the kind's fill function.
    if (!window || !(kind->listedOutsideItsDays || window->holds(call.now))) return std::nullopt;
    // A row without a name gets a text key made from its type: type 7 becomes ACTIVITY_NAME_7.
    ActivityEntry entry{.type = row.type,
                        .start = window->start,
                        .end = window->end,
                        .name = row.name.empty() ? fmt::format("ACTIVITY_NAME_{}", row.type) : row.name};
    if (!kind->fill(call, *window, entry)) return std::nullopt;
    return entry;
}

}  // namespace

int tierStatus(const Call& call, int type, const ActivityWindow& window, std::int64_t key) {
    // Claimed is checked first, so a tier once taken is not offered again, however the player's
    // figure stands.
    if (isClaimed(progressOf(call.player, type, window.start), key)) return kTierClaimed;
    return isReached(call, type, window, key) ? kTierClaimable : kTierNotReached;
}

std::vector<std::pair<std::int64_t, int>> tierStatuses(const Call& call, int type, const ActivityWindow& window) {
    std::vector<std::pair<std::int64_t, int>> tiers;
    for (const GiftConfig* row : sortedGifts(call, type)) {
        tiers.emplace_back(row->value, tierStatus(call, type, window, row->value));
    }
    return tiers;
}

// Only the tier is checked here, not whether the window holds now; that is for the caller to
// settle. The value of the gift row is both the threshold and the key under which the claim is
// kept.
RewardList claimReachedTier(Call& call, int type, const ActivityWindow& window, std::int64_t idx) {
    const GiftConfig& row = found(call.tables.findGift(type, idx), ErrorCode::noSuchTier);
    const int status = tierStatus(call, type, window, idx);
    require(status != kTierClaimed, ErrorCode::alreadyClaimed);
    require(status == kTierClaimable, ErrorCode::notEarned);
    // The first claim in a window creates its progress record here, replacing that of an earlier
    // window. If grant refuses, the mark is dropped with the player's other changes.
    progressIn(call.player, type, window.start).claimed.push_back(idx);
    return grant(call, row.prop);
}

Rows<GiftConfig> monthLoginDays(const Call& call) { return sortedGifts(call, Type::TYPE_MONTHLY_LOGIN_GIFT); }

MonthLoginState monthLoginState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_MONTHLY_LOGIN_GIFT, window.start);
    // claimedOn holds an activity day, so the flag falls back to 0 at 00:00 UTC without being
    // reset.
    MonthLoginState state{.status_today = progress && progress->claimedOn == activityDay(call.now) ? 1 : 0};
    for (const GiftConfig* row : monthLoginDays(call)) {
        state.info.push_back({static_cast<int>(row->value), isClaimed(progress, row->value) ? 1 : 0});
    }
    return state;
}

ShakeDiamondState shakeState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_SHAKE_CASH, window.start);
    // Counted from 1: in a window that started on day 100, day 102 is the third.
    const std::int64_t today = activityDay(call.now) - activityDay(window.start) + 1;
    ShakeDiamondState state{.end_time = window.end.value_or(0), .status = progress && !progress->claimed.empty()};
    state.status_shake = 1;
    for (int day = 1; day <= kShakeDays; ++day) {
        // The list of digits may be shorter than the three days; absent days read as 0, which
        // stands for a day without a shake.
        const int digit = progress && std::ssize(progress->digits) >= day ? progress->digits[day - 1] : 0;
        // Each day adds a decimal place, shaken or not: digits 4, 0, 7 give 407, and a lone 4 on
        // the first day gives 400.
        state.number = state.number * 10 + digit;
        if (digit > 0) {
            state.shakeInfo.push_back({.status = 1, .number = digit});
        } else if (day < today) {
            // In shakeInfo 1 is shaken, 2 is missed and 0 is still open. On day 2 with only a
            // first digit, the three days read 1, 0, 0.
            state.shakeInfo.push_back({.status = 2});
        } else {
            state.shakeInfo.push_back({.status = 0});
            // status_shake is 0 only while today's shake is still to be made; after the third day
            // it stays 1.
            if (day == today) state.status_shake = 0;
        }
    }
    return state;
}

bool isShakeListed(const Call& call, const ActivityWindow& window, const ShakeDiamondState& state) {
    if (state.status != 0) return false;
    if (window.holds(call.now)) return true;
    const bool allMissed = std::ranges::all_of(state.shakeInfo, [](const ShakeDay& day) { return day.status == 2; });
    // After the window a player with at least one shake keeps the entry for the grace days, so
    // that the prize can still be collected. One who missed every day has nothing to collect.
    return !allMissed && window.end && call.now <= *window.end + kShakeGraceDays * kSecondsPerDay;
}

bool mayBePaid(const ShakeDiamondState& state) {
    const bool allMissed = std::ranges::all_of(state.shakeInfo, [](const ShakeDay& day) { return day.status == 2; });
    // The last day must be shaken or past, so the number can no longer grow; payment is possible
    // on day 3 right after its shake. The size is compared first because back() needs a list that
    // is not empty.
    return state.status == 0 && !allMissed && state.shakeInfo.size() == kShakeDays &&
           state.shakeInfo.back().status != 0;
}

std::vector<ShelterWindow> shelterWindows(EpochSeconds now) {
    const EpochSeconds midnight = startOfActivityDay(now);
    std::vector<ShelterWindow> windows;
    for (const auto& [from, to] : kShelterHours) {
        // The hours 4 and 6 give 04:00:00 to 05:59:59 UTC, the last second being part of the
        // window.
        windows.push_back({midnight + from * kSecondsPerHour, midnight + to * kSecondsPerHour - 1});
    }
    return windows;
}

ShelterState shelterState(const Call& call) {
    // The progress is looked up under today's midnight, not under the start of the calendar's
    // window, so each activity day begins with no meal claimed. Whatever records a meal has to use
    // the same start.
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_TEMP_SHELTER, startOfActivityDay(call.now));
    ShelterState state{.time = shelterWindows(call.now), .energy = kShelterEnergy};
    for (std::int64_t number = 1; number <= std::ssize(state.time); ++number) {
        // Meals are numbered from 1 in the order of the windows; claims 1 and 3 give "101".
        state.status += isClaimed(progress, number) ? '1' : '0';
    }
    return state;
}

std::vector<ActivityEntry> listActivities(const Call& call) {
    std::vector<ActivityEntry> entries;
    // Entries keep the calendar's order, and a row that is not listed leaves no gap.
    for (const CalendarRow& row : call.policy.calendar) {
        if (std::optional<ActivityEntry> entry = entryOf(call, row)) entries.push_back(std::move(*entry));
    }
    return entries;
}

}  // namespace velmora::server
