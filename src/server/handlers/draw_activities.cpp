#include "server/game/draw_activities.h"
#include "rules/api/activities.h"
#include "server/game/activity_boards.h"
#include "server/game/activity_states.h"
#include "server/game/inventory.h"
#include "server/routes.h"

// The claims and the board of the timed recruiting and the summon ranking. The server counts the draws itself.
namespace velmora::server {
namespace {

using Type = ActivityType;

/// The boxes, the board and the rank reward stay open while the summon ranking is listed, after its end too.
ActivityWindow requireSummonListed(const Call& call) {
    const std::optional<ActivityWindow> window = latestWindow(call, Type::TYPE_CALL_HERO);
    require(window && isSummonRankListed(call, *window), ErrorCode::activityClosed);
    return *window;
}

TimedRecruitClaim::Reply claimRecruitTier(Call& call, const TimedRecruitClaim& claim) {
    const ActivityWindow window = requireRunning(call, Type::TYPE_LIMIT_RECRUIT_HERO);
    RewardList rewards = claimReachedTier(call, Type::TYPE_LIMIT_RECRUIT_HERO, window, claim.idx);
    return {.prop = std::move(rewards), .idx = claim.idx, .status = kTierClaimed};
}

SummonBoxClaim::Reply claimSummonBox(Call& call, const SummonBoxClaim& claim) {
    return {claimReachedTier(call, Type::TYPE_CALL_HERO, requireSummonListed(call), claim.idx)};
}

SummonRankRequest::Reply readSummonBoard(Call& call, const SummonRankRequest&) {
    return summonBoard(call, requireSummonListed(call));
}

/// The band of the final rank, once, for ranks 1 to 20 with enough points.
SummonRankClaim::Reply claimSummonRank(Call& call, const SummonRankClaim&) {
    const ActivityWindow window = requireSummonListed(call);
    require(isBoardSettled(call, window), ErrorCode::boardNotFinal);
    const ActivityProgress* progress = progressOf(call.player, Type::TYPE_CALL_HERO, window.start);
    require(!progress || !progress->rankSettled, ErrorCode::alreadyClaimed);
    const GiftConfig* band = owedSummonBand(call, window);
    require(band != nullptr, ErrorCode::notEarned);
    progressIn(call.player, Type::TYPE_CALL_HERO, window.start).rankSettled = true;
    return {grant(call, band->prop)};
}

}  // namespace

void addDrawActivityRoutes(Routes& routes) {
    routes.add(claimRecruitTier);
    routes.add(claimSummonBox);
    routes.add(readSummonBoard);
    routes.add(claimSummonRank);
}

}  // namespace velmora::server
