#pragma once

#include "rules/api/rank.h"
#include "server/game/activities.h"

// The boards of the summon and the strengthen rankings: what each account scored in a window, ranked among made-up
// players whose figures grow through the window, the same for every asker, and after a restart, in one window.
namespace velmora::server {

/// Half an hour after the end no figure moves any more, and the ranks are final.
inline constexpr EpochSeconds kBoardSettles = 1800;
bool isBoardSettled(const Call& call, const ActivityWindow& window);

/// Keeps the save's board in step with the player's figure in the window; a figure that did not change writes nothing.
void recordOnBoard(Call& call, int type, const ActivityWindow& window, Amount score);

/// The top `listed`, and the player's own line with `score` as its figure, its `rank` absent while that is 0.
RankBoard activityBoard(const Call& call, int type, const ActivityWindow& window, Amount score, int listed);
/// 0 while the figure is 0.
int ownBoardRank(const Call& call, int type, const ActivityWindow& window, Amount score);

}  // namespace velmora::server
