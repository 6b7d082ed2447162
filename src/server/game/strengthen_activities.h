#pragma once

#include "rules/api/activities.h"
#include "server/game/activities.h"

// The equipment strengthening, its ranking, and the strengthening packs. The strengthening counts every strengthen
// stone that leaves the player's items while it runs (`countStones`), whatever took it.
namespace velmora::server {

StrengthenScoreState strengthenState(const Call& call, const ActivityWindow& window);
/// Brings the player's line on the strengthen board up to the stones used; after every request.
void recordStrengthenScore(Call& call);
RankBoard strengthenBoard(const Call& call, const ActivityWindow& window);
/// Once a window's board is settled, a ranked player is sent the rewards of their place (giftconf 18) by mail, once,
/// at their first request after it. Before every request.
void mailStrengthenRank(Call& call);

/// The packs of packs 1 and 2 bought in the window; pack 3 is not counted.
StrengthenPackState strengthenPackState(const Call& call, const ActivityWindow& window);

}  // namespace velmora::server
