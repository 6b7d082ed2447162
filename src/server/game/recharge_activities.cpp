/*
 * Applies payments to the recharge activities and builds the states that players see of them.
 * Progress belongs to one activity type and one window, identified by its start, so a later window
 * does not show earlier claims. The counting functions write that progress, while the state
 * functions only read it and treat absent progress as nothing bought, paid or claimed.
 */
#include "server/game/recharge_activities.h"

#include <algorithm>
#include <cmath>

#include "server/game/activity_states.h"
#include "server/game/turntable.h"

namespace velmora::server {
namespace {

using Type = ActivityType;

bool isClaimed(const ActivityProgress* progress, std::int64_t key) {
    return progress && contains(progress->claimed, key);
}

// Sorted by `value`, the day or level of the row, so the states list their tiers in ascending
// order whatever the table's order.
Rows<GiftConfig> daysOf(const Call& call, int type) {
    Rows<GiftConfig> rows = call.tables.giftsOfType(type);
    std::ranges::stable_sort(rows, {}, &GiftConfig::value);
    return rows;
}

void countFirstRecharge(Call& call) {
    const std::optional<ActivityWindow> window = runningWindow(call, Type::TYPE_FIRST_CHARGE);
    // A nullopt state means that the gift is claimed, so later payments leave the progress alone.
    if (!window || !firstRechargeState(call, *window)) return;
    progressIn(call.player, Type::TYPE_FIRST_CHARGE, window->start).paidOn = activityDay(call.now);
}

/// The first payment of the day unlocks the next day gift; later ones that day unlock nothing.
void countDailyRecharge(Call& call) {
    const std::optional<ActivityWindow> window = runningWindow(call, Type::TYPE_EVERYDAY_CHARGE);
    if (!window) return;
    ActivityProgress& progress = progressIn(call.player, Type::TYPE_EVERYDAY_CHARGE, window->start);
    // Must be tested before `paidOn` is overwritten, or each payment of the day would unlock a
    // gift.
    if (progress.paidOn == activityDay(call.now)) return;
    progress.paidOn = activityDay(call.now);
    // Counts days with a payment, not calendar days: paying on days 1 and 4 gives 2. The number of
    // gifts caps it.
    if (progress.unlocked < std::ssize(daysOf(call, Type::TYPE_EVERYDAY_CHARGE))) ++progress.unlocked;
}

}  // namespace

void countPaymentInActivities(Call& call, double price) {
    // Recharge feedback and cumulative recharge sum the days' tallies over their windows.
    countRecharge(call, price);
    countFirstRecharge(call);
    countDailyRecharge(call);
    if (const std::optional<ActivityWindow> window = runningWindow(call, Type::TYPE_QUOROMBREL)) {
        // The price is rounded to the nearest whole number, so 4.99 counts as 5.
        countTurntablePayment(call, *window, std::lround(price));
    }
}

GrowthFundState growthFundState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_GROWTH_PLAN, window.start);
    GrowthFundState state{.status = progress && progress->bought ? 1 : 0};
    for (const GiftConfig* row : daysOf(call, Type::TYPE_GROWTH_PLAN)) {
        // Claimed is tested first, because a claimed tier still meets the level condition.
        // Reaching the level shows a tier as claimable even when the fund is not bought; `status`
        // tells that separately.
        const int status = isClaimed(progress, row->value)   ? kTierClaimed
                           : call.player.level >= row->value ? kTierClaimable
                                                             : kTierNotReached;
        state.info.push_back({static_cast<int>(row->value), status});
    }
    return state;
}

std::optional<FirstRechargeState> firstRechargeState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_FIRST_CHARGE, window.start);
    if (progress && !progress->claimed.empty()) return std::nullopt;
    // Any nonzero `paidOn` means paid; the day itself does not matter here.
    return FirstRechargeState{.status = progress && progress->paidOn != 0 ? 1 : 0};
}

DailyRechargeState dailyRechargeState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_EVERYDAY_CHARGE, window.start);
    DailyRechargeState state{.status_today = progress && progress->paidOn == activityDay(call.now) ? 1 : 0};
    const int unlocked = progress ? progress->unlocked : 0;
    for (const GiftConfig* row : daysOf(call, Type::TYPE_EVERYDAY_CHARGE)) {
        // With 2 unlocked, rows 1 and 2 are claimable unless claimed, and row 3 is not reached.
        const int status = isClaimed(progress, row->value) ? kTierClaimed
                           : row->value <= unlocked        ? kTierClaimable
                                                           : kTierNotReached;
        state.info.push_back({static_cast<int>(row->value), status});
    }
    return state;
}

// Counts day boundaries crossed, not spans of 24 hours, so a window that starts late in a day
// still has its second day after the next turn.
int weeklyLoginDay(const Call& call, const ActivityWindow& window) {
    return static_cast<int>(activityDay(call.now) - activityDay(window.start)) + 1;
}

WeeklyLoginState weeklyLoginState(const Call& call, const ActivityWindow& window) {
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_WEEKLY_LOGIN, window.start);
    WeeklyLoginState state{.day = weeklyLoginDay(call, window)};
    for (int gift = 1; gift <= WeeklyLoginClaim::kGifts; ++gift) {
        // Only today's gifts are looked up; the day within the key makes the same gift number open
        // again tomorrow.
        state.status.push_back(isClaimed(progress, weeklyGiftKey(state.day, gift)) ? 1 : 0);
    }
    return state;
}

// Day 3, gift 2 gives 32. Gifts must stay below 10, or keys collide: day 1 with gift 12 would
// equal day 2 with gift 2.
std::int64_t weeklyGiftKey(int day, Amount gift) { return std::int64_t{day} * 10 + gift; }

}  // namespace velmora::server
