#pragma once

#include <optional>

#include "rules/api/survival.h"

// Closing either popup unblocks the dungeon.

namespace velmora {

/// A special chest, whose further openings cost diamonds. It books and shows the free rewards first, when given.
void PlunderOpenBoxLayerEnter(const PlunderCell& chestData, const std::optional<RewardList>& firstRewards);
void PlunderOpenBoxLayerExit();

/// Shows the reward of the last exit, which the caller has booked.
void PlunderMapRewardLayerEnter(const RewardList& rewards);

}  // namespace velmora
