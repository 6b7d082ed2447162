/*
 * Answers the requests to list activities and to claim from them. A claim looks up its window,
 * checks what the player may still take, marks the progress kept under that activity and a start
 * time, and then grants the prize. The five threshold claims differ only in their activity type
 * and share claimTier. The sign-in, slot machine and shelter claims keep their own rules here.
 */
#include "rules/api/activities.h"

#include "base/clock.h"
#include "rules/api/activity_list.h"
#include "server/game/activity_states.h"
#include "server/game/inventory.h"
#include "server/game/progress.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

using Type = ActivityType;

ActivityListRequest::Reply listRunning(Call& call, const ActivityListRequest&) { return listActivities(call); }

/// `idx` names the tier by its threshold, which is the `value` of its giftconf row.
TierClaimReply claimTier(Call& call, int type, Amount idx) {
    // requireRunning comes first, so a tier can be claimed only while its activity runs.
    return {claimReachedTier(call, type, requireRunning(call, type), idx)};
}

TierClaimReply claimRechargeFeedback(Call& call, const RechargeFeedbackClaim& claim) {
    return claimTier(call, Type::TYPE_CHARGE_FEEDBACK, claim.idx);
}

TierClaimReply claimRechargeTotal(Call& call, const RechargeTotalClaim& claim) {
    return claimTier(call, Type::TYPE_TOTAL_CHARGE, claim.idx);
}

TierClaimReply claimConsumeTotal(Call& call, const ConsumeTotalClaim& claim) {
    return claimTier(call, Type::TYPE_TOTAL_CONSUMPTION, claim.idx);
}

TierClaimReply claimLevelRush(Call& call, const LevelRushClaim& claim) {
    return claimTier(call, Type::TYPE_LIMIT_GRADE, claim.idx);
}

TierClaimReply claimStageRush(Call& call, const StageRushClaim& claim) {
    return claimTier(call, Type::TYPE_TIMED_TURNING, claim.idx);
}

/// The first day not claimed yet, one a day.
MonthLoginClaim::Reply claimMonthLogin(Call& call, const MonthLoginClaim&) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_MONTHLY_LOGIN_GIFT);
    const MonthLoginState state = monthLoginState(call, window);
    // Days are taken in list order, so a missed day delays the later ones and is not lost while
    // the window runs. With no unclaimed day left the activity counts as closed, even if today's
    // claim was the last.
    const auto next = std::ranges::find(state.info, 0, &MonthLoginDay::status);
    require(next != state.info.end(), ErrorCode::activityClosed);
    require(state.status_today != 1, ErrorCode::alreadyClaimed);

    ActivityProgress& progress = progressIn(call.player, Type::TYPE_MONTHLY_LOGIN_GIFT, window.start);
    progress.claimed.push_back(next->day);
    progress.claimedOn = activityDay(call.now);
    const GiftConfig& row = *call.tables.findGift(Type::TYPE_MONTHLY_LOGIN_GIFT, next->day);
    // The place in the list from 1: with three days claimed before, this is 4. The state is a copy
    // from before the claim, so the iterator still holds.
    return {.times = static_cast<int>(next - state.info.begin()) + 1, .prop = grant(call, row.prop)};
}

/// Today's digit is drawn when the pull arrives, with the player's luck.
ShakeCashRequest::Reply pullSlotMachine(Call& call, const ShakeCashRequest&) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_SHAKE_CASH);
    require(shakeState(call, window).status_shake == 0, ErrorCode::alreadyClaimed);
    ActivityProgress& progress = progressIn(call.player, Type::TYPE_SHAKE_CASH, window.start);
    // Days since the window's first day: 0 on the day it starts, 2 two days later.
    const auto today = static_cast<std::size_t>(activityDay(call.now) - activityDay(window.start));
    // Missed days are filled with 0, and the list never shrinks: one digit 7 and a pull on the
    // third day give 7, 0 and the new digit.
    progress.digits.resize(std::max(progress.digits.size(), today + 1));
    // Starts at 1, so that 0 can only mean a missed day.
    progress.digits[today] = call.random().between(1, 9);
    // Worked out again, so that the reply holds the digit just drawn.
    return {shakeState(call, window).shakeInfo};
}

/// The three digits read as one number of diamonds, a missed day counting 0.
GetShakeCashRequest::Reply paySlotMachine(Call& call, const GetShakeCashRequest&) {
    // The latest window, not a running one: isShakeListed decides how long the payout stays open.
    const std::optional<ActivityWindow> window = latestWindow(call, Type::TYPE_SHAKE_CASH);
    require(window.has_value(), ErrorCode::activityClosed);
    const ShakeDiamondState state = shakeState(call, *window);
    require(isShakeListed(call, *window, state), ErrorCode::activityClosed);
    require(state.status == 0, ErrorCode::alreadyClaimed);
    require(mayBePaid(state), ErrorCode::notEarned);
    // The number comes from the state read before this change, so the mark and the grant below
    // agree.
    progressIn(call.player, Type::TYPE_SHAKE_CASH, window->start).claimed.push_back(state.number);
    grant(call, {{CASH_PROP_ID, state.number}});
    return {{{CASH_PROP_ID, state.number}}};
}

/// The energy of the shelter's window that holds now; the cap may take some of it.
ShelterClaim::Reply takeShelter(Call& call, const ShelterClaim&) {
    requireRunning(call, Type::TYPE_TEMP_SHELTER);
    const std::vector<ShelterWindow> times = shelterWindows(call.now);
    // Both ends belong to the window, so a claim in its last second still counts.
    const auto open = std::ranges::find_if(
        times, [&call](const ShelterWindow& time) { return time.start <= call.now && call.now <= time.end; });
    require(open != times.end(), ErrorCode::activityClosed);
    // Shelter windows are numbered from 1 within the day, so the second one is kept as 2.
    const std::int64_t number = open - times.begin() + 1;
    // Kept under the day's start, not the activity's, so each day begins with no windows claimed
    // and nothing has to be reset.
    ActivityProgress& progress = progressIn(call.player, Type::TYPE_TEMP_SHELTER, startOfActivityDay(call.now));
    require(!contains(progress.claimed, number), ErrorCode::alreadyClaimed);
    // Tested before the claim is marked, so a player with full energy can spend some and come back
    // while the window is open.
    require(energyRoom(call.player) > 0, ErrorCode::energyFull);
    progress.claimed.push_back(number);
    return {grant(call, {{ENERGY_PROP_ID, kShelterEnergy}}).at(0)};
}

}  // namespace

// The handlers are local to this namespace block, so a new one answers nothing until it is added
// here. Its own signature is what ties it to its request.
void addActivityRoutes(Routes& routes) {
    routes.addUnnumbered(listRunning);
    routes.add(claimRechargeFeedback);
    routes.add(claimRechargeTotal);
    routes.add(claimConsumeTotal);
    routes.add(claimLevelRush);
    routes.add(claimStageRush);
    routes.add(claimMonthLogin);
    routes.add(pullSlotMachine);
    routes.add(paySlotMachine);
    routes.add(takeShelter);
}

}  // namespace velmora::server
