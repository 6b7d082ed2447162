#include "server/game/turntable.h"
#include "base/clock.h"
#include "rules/api/activities.h"
#include "server/game/inventory.h"
#include "server/routes.h"

// The turntable's requests. The server prices every draw, reset and coin itself, and ranks the board.
namespace velmora::server {
namespace {

using Type = ActivityType;

/// Draws, resets, the record and the rewards stay open while the activity is listed, after its end too.
ActivityWindow requireListed(const Call& call) {
    const std::optional<ActivityWindow> window = latestWindow(call, Type::TYPE_QUOROMBREL);
    require(window && isTurntableListed(call, *window), ErrorCode::activityClosed);
    return *window;
}

TurntableDailyClaim::Reply takeDailyCoins(Call& call, const TurntableDailyClaim&) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_QUOROMBREL);
    TurntableProgress& progress = turntableIn(call, window);
    require(progress.dailyOn != activityDay(call.now), ErrorCode::alreadyClaimed);
    progress.dailyOn = activityDay(call.now);
    progress.score += TurntableDailyClaim::kCoins;
    addToLog(call, progress, TurntableLogEntry::kDaily, TurntableDailyClaim::kCoins);
    return {};
}

TurntableLogRequest::Reply readCoinLog(Call& call, const TurntableLogRequest&) {
    return turntableOf(call, requireListed(call)).log;
}

/// Draw n costs the n-th lowest price of the ring and wins the prize of that price.
TurntableDrawRequest::Reply draw(Call& call, const TurntableDrawRequest& request) {
    const ActivityWindow window = requireListed(call);
    TurntableProgress& progress = turntableIn(call, window);
    require(progress.buyTimes <= std::ssize(progress.prizes), ErrorCode::wheelEmpty);
    require(request.buy_times == progress.buyTimes, ErrorCode::notTheNextDraw);
    const Amount price = drawPrice(call, progress.buyTimes);
    require(progress.score >= price, ErrorCode::notEnoughCoins);
    const TurntablePrize prize = *findBy(progress.prizes, &TurntablePrize::money, price);
    progress.score -= price;
    ++progress.buyTimes;
    return {.add_item = grant(call, {{prize.prop_id, prize.amount}})};
}

/// A new ring on the same ladder: free a few times in the window, then for diamonds.
TurntableResetRequest::Reply resetRing(Call& call, const TurntableResetRequest& request) {
    const ActivityWindow window = requireListed(call);
    TurntableProgress& progress = turntableIn(call, window);
    const bool free = progress.resets < TurntableResetRequest::kFreeResets;
    require(request.cash == (free ? 0 : TurntableResetRequest::kPrice), ErrorCode::priceChanged);
    if (!free) spend(call.player, CurrencyTypeConstants::DIAMOND, TurntableResetRequest::kPrice);
    progress.prizes = rollRing(call.policy.turntable, call.random());
    progress.buyTimes = 1;
    ++progress.resets;
    return {.info = turntableState(call, window).turn_table.info};
}

TurntableBuyCoinsRequest::Reply buyCoins(Call& call, const TurntableBuyCoinsRequest& request) {
    require(request.num >= 1 && request.num <= TurntableBuyCoinsRequest::kMostAtOnce, ErrorCode::badRequest);
    const ActivityWindow window = requireRunning(call, Type::TYPE_QUOROMBREL);
    const Amount cost = TurntableBuyCoinsRequest::kDiamondsACoin * request.num;
    spend(call.player, CurrencyTypeConstants::DIAMOND, cost);
    TurntableProgress& progress = turntableIn(call, window);
    progress.score += request.num;
    addToLog(call, progress, TurntableLogEntry::kBought, request.num);
    return {.cost = cost, .add_score = request.num};
}

TurntableRankRequest::Reply readBoard(Call& call, const TurntableRankRequest&) {
    return turntableBoard(call, requireListed(call));
}

/// Once the board is final, each of the top ten claims the band of their own rank, once.
TurntableRankClaim::Reply claimRankReward(Call& call, const TurntableRankClaim& claim) {
    const ActivityWindow window = requireListed(call);
    require(isBoardFinal(call, window), ErrorCode::boardNotFinal);
    require(!turntableOf(call, window).rankPaid, ErrorCode::alreadyClaimed);
    require(claim.rank >= 1 && claim.rank <= TurntableRankClaim::kRewardedRanks, ErrorCode::notEarned);
    require(ownTurntableRank(call, window) == claim.rank, ErrorCode::notEarned);
    const GiftConfig& band = found(rankBand(call, claim.rank), ErrorCode::noSuchTier);
    turntableIn(call, window).rankPaid = true;
    return grant(call, band.prop);
}

/// `num` is the tier's place among the recharge tiers, from 1.
TurntableTierClaim::Reply claimPayTier(Call& call, const TurntableTierClaim& claim) {
    const ActivityWindow window = requireListed(call);
    const Rows<GiftConfig>& tiers = call.tables.giftsOfType(Type::TYPE_QUOROMBREL_CHARGENUM);
    require(claim.num >= 1 && claim.num <= std::ssize(tiers), ErrorCode::noSuchTier);
    const GiftConfig& tier = *tiers[static_cast<std::size_t>(claim.num - 1)];
    const Amount pay = turntableIn(call, window).pay;
    ActivityProgress& progress = progressIn(call.player, Type::TYPE_QUOROMBREL, window.start);
    require(!contains(progress.claimed, std::int64_t{claim.num}), ErrorCode::alreadyClaimed);
    require(pay >= tier.value, ErrorCode::notEarned);
    progress.claimed.push_back(claim.num);
    return {.add_item = grant(call, tier.prop)};
}

}  // namespace

void addTurntableRoutes(Routes& routes) {
    routes.add(takeDailyCoins);
    routes.add(readCoinLog);
    routes.add(draw);
    routes.add(resetRing);
    routes.add(buyCoins);
    routes.add(readBoard);
    routes.add(claimRankReward);
    routes.add(claimPayTier);
}

}  // namespace velmora::server
