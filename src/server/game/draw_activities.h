#pragma once

#include "rules/api/activities.h"
#include "server/game/activities.h"

// The timed recruiting and the summon ranking, which count the heroes drawn with diamonds while they run.
namespace velmora::server {

/// Heroes drawn with diamonds, the free single draw included: the timed recruiting counts each, and the summon
/// ranking gives each its points. Called by the draw itself, in its transaction.
void countDiamondDraw(Call& call, Amount heroes);

/// The timed recruiting's count in the window.
Amount timedRecruitCount(const Call& call, const ActivityWindow& window);
TimedRecruitState timedRecruitState(const Call& call, const ActivityWindow& window);

/// The summon ranking's points in the window.
Amount summonScore(const Call& call, const ActivityWindow& window);
/// Listed through the half hour in which its board settles, and a day more to claim the rank reward.
bool isSummonRankListed(const Call& call, const ActivityWindow& window);
SummonRankState summonRankState(const Call& call, const ActivityWindow& window);
RankBoard summonBoard(const Call& call, const ActivityWindow& window);
/// The band of the player's final rank (giftconf 20), once the board is settled, while it is theirs to claim: ranks 1
/// to 20 with enough points, not claimed yet. Null otherwise.
const GiftConfig* owedSummonBand(const Call& call, const ActivityWindow& window);

}  // namespace velmora::server
