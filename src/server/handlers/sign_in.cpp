/*
 * Pays out the sign-in gifts of a player's week. Both claims find the week, test the status kept
 * with the reward, and end in one payer that sets the new status and grants the prop. A day can be
 * paid in two halves, while the extra gift is paid once, after enough days were claimed.
 */
#include "rules/api/gifts.h"
#include "server/game/inventory.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr int kDaysForTheExtra = 5;
constexpr int kClaimedOnce = 1;
constexpr int kClaimedDouble = 2;

WeekRecord& weekOf(Player& player) { return found(player.week ? &*player.week : nullptr, ErrorCode::notEarned); }

SignInClaim pay(Call& call, SignInReward& reward, Amount times, int status) {
    reward.status = status;
    return {.status = status, .prop = grant(call, {{reward.prop_id, reward.amount * times}})};
}

/// Today's reward: doubled from its VIP level, and its second half for one who reaches that level after a claim.
SignInClaim claimToday(Call& call, const WeekAwardRequest&) {
    WeekRecord& week = weekOf(call.player);
    SignInReward& today = found(atPosition(week.week_list, week.day), ErrorCode::notEarned);
    const bool doubled = call.player.vip >= today.double_;
    if (today.status == 0) return pay(call, today, doubled ? 2 : 1, doubled ? kClaimedDouble : kClaimedOnce);
    // Only a day paid once gets past this, and only when the VIP level is now reached. With an
    // amount of 50, the first claim paid 50 and this one adds 50, the same as 2 x 50 at once.
    require(today.status == kClaimedOnce && doubled, ErrorCode::alreadyClaimed);
    return pay(call, today, 1, kClaimedDouble);
}

SignInClaim claimExtra(Call& call, const WeekExtraRequest&) {
    WeekRecord& week = weekOf(call.player);
    require(week.extra_gift.status == 0, ErrorCode::alreadyClaimed);
    // A single and a doubled claim each count as one day.
    const auto claimed = std::ranges::count_if(week.week_list, [](const SignInReward& day) { return day.status > 0; });
    require(claimed >= kDaysForTheExtra, ErrorCode::notEarned);
    return pay(call, week.extra_gift, 1, kClaimedOnce);
}

}  // namespace

void addSignInRoutes(Routes& routes) {
    routes.add(claimToday);
    routes.add(claimExtra);
}

}  // namespace velmora::server
