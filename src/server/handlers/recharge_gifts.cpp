/*
 * Hands out the gifts of activities and sells the growth fund. Handlers get their window from
 * requireRunning, and its start, together with the activity type, picks the player's progress
 * record. The checks come first, then the diamonds where there is a price, then the mark in that
 * record, and the items last. A new handler has to leave such a mark, or nothing here records that
 * the gift was taken.
 */
#include <algorithm>

#include "rules/api/activities.h"
#include "server/game/activity_states.h"
#include "server/game/inventory.h"
#include "server/game/recharge_activities.h"
#include "server/routes.h"

// The claims and purchases of the growth fund, the first and the daily recharge and the seven-day login.
namespace velmora::server {
namespace {

using Type = ActivityType;

/// Refuses the claim of a tier that the state does not list as ready to claim.
template <class Tiers, class Key>
void requireClaimable(const Tiers& tiers, std::int64_t key, Key member, ErrorCode notYet) {
    // The member pointer says which field is the key, so the same check serves the fund's levels
    // and the recharge days.
    const auto tier = std::ranges::find(tiers, key, member);
    require(tier != std::ranges::end(tiers), ErrorCode::noSuchTier);
    // Asked before the claimable check, so that a second claim is told it was already made and not
    // that the tier is yet to be earned.
    require(tier->status != kTierClaimed, ErrorCode::alreadyClaimed);
    require(tier->status == kTierClaimable, notYet);
}

FundBuyRequest::Reply buyGrowthFund(Call& call, const FundBuyRequest&) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_GROWTH_PLAN);
    // Status 0 stands for a fund not bought yet, and the claim below needs 1.
    require(growthFundState(call, window).status == 0, ErrorCode::alreadyBought);
    require(call.player.vip >= FundBuyRequest::kVip, ErrorCode::vipTooLow);
    spend(call.player, CurrencyTypeConstants::DIAMOND, FundBuyRequest::kPrice);
    // The purchase is kept for this window, under the same type and start that the claims use.
    progressIn(call.player, Type::TYPE_GROWTH_PLAN, window.start).bought = true;
    return {{.cash = FundBuyRequest::kPrice}};
}

/// `idx` is the level of the row.
FundClaim::Reply claimGrowthFund(Call& call, const FundClaim& claim) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_GROWTH_PLAN);
    const GiftConfig& row = found(call.tables.findGift(Type::TYPE_GROWTH_PLAN, claim.idx), ErrorCode::noSuchTier);
    const GrowthFundState state = growthFundState(call, window);
    // The tier is judged before the fund, so a player who lacks both the level and the fund is
    // told about the level.
    requireClaimable(state.info, claim.idx, &FundLevel::level, ErrorCode::levelTooLow);
    require(state.status == 1, ErrorCode::fundNotBought);
    progressIn(call.player, Type::TYPE_GROWTH_PLAN, window.start).claimed.push_back(claim.idx);
    return {.idx = claim.idx, .prop = grant(call, row.prop)};
}

FirstRechargeClaim::Reply claimFirstRecharge(Call& call, const FirstRechargeClaim&) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_FIRST_CHARGE);
    // No state at all means the gift has been taken; a state with another status than 1 means that
    // it is not earned yet.
    const std::optional<FirstRechargeState> state = firstRechargeState(call, window);
    require(state.has_value(), ErrorCode::alreadyClaimed);
    require(state->status == 1, ErrorCode::notEarned);
    const GiftConfig& row = found(call.tables.findGift(Type::TYPE_FIRST_CHARGE, 0), ErrorCode::noSuchTier);
    // This activity has a single gift, stored in the table at 0, and the same 0 marks it as
    // claimed.
    progressIn(call.player, Type::TYPE_FIRST_CHARGE, window.start).claimed.push_back(0);
    return {grant(call, row.prop)};
}

/// `idx` is the day gift, which a payment must have unlocked.
DailyRechargeClaim::Reply claimDailyRecharge(Call& call, const DailyRechargeClaim& claim) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_EVERYDAY_CHARGE);
    const GiftConfig& row = found(call.tables.findGift(Type::TYPE_EVERYDAY_CHARGE, claim.idx), ErrorCode::noSuchTier);
    const DailyRechargeState state = dailyRechargeState(call, window);
    // Three refusals are possible here: a day the state does not list, one already claimed, and
    // one no payment has unlocked.
    requireClaimable(state.info, claim.idx, &RechargeDay::day, ErrorCode::notEarned);
    progressIn(call.player, Type::TYPE_EVERYDAY_CHARGE, window.start).claimed.push_back(claim.idx);
    return {grant(call, row.prop)};
}

/// One of today's three gifts: the second from VIP 1, the third from VIP 4 and for the day's price.
WeeklyLoginClaim::Reply claimWeeklyLogin(Call& call, const WeeklyLoginClaim& claim) {
    require(claim.idx >= 1 && claim.idx <= WeeklyLoginClaim::kGifts, ErrorCode::badRequest);
    const ActivityWindow window = requireRunning(call, Type::TYPE_WEEKLY_LOGIN);
    const int day = weeklyLoginDay(call, window);
    const GiftConfig& row = found(call.tables.findGift(Type::TYPE_WEEKLY_LOGIN, day), ErrorCode::noSuchTier);
    // The request counts gifts from 1 and the lists from 0, so idx 2 reads gifts[1]. The range
    // check above keeps the subtraction from going below zero.
    const auto gift = static_cast<std::size_t>(claim.idx - 1);
    // A day's row may list fewer gifts than the request allows.
    require(gift < row.gifts.size(), ErrorCode::noSuchTier);
    ActivityProgress& progress = progressIn(call.player, Type::TYPE_WEEKLY_LOGIN, window.start);
    // The key joins the day and the gift, since one list holds the claims of the whole window:
    // gift 1 of day 2 is not gift 1 of day 3.
    require(!contains(progress.claimed, weeklyGiftKey(day, claim.idx)), ErrorCode::alreadyClaimed);
    require(call.player.vip >= WeeklyLoginClaim::kVip.at(gift), ErrorCode::vipTooLow);
    // Only the last gift costs diamonds, and they are taken after the other checks, so a refusal
    // above costs nothing.
    if (claim.idx == WeeklyLoginClaim::kGifts) spend(call.player, CurrencyTypeConstants::DIAMOND, row.price);
    progress.claimed.push_back(weeklyGiftKey(day, claim.idx));
    return grant(call, row.gifts[gift]);
}

}  // namespace

void addRechargeGiftRoutes(Routes& routes) {
    routes.add(buyGrowthFund);
    routes.add(claimGrowthFund);
    routes.add(claimFirstRecharge);
    routes.add(claimDailyRecharge);
    routes.add(claimWeeklyLogin);
}

}  // namespace velmora::server
