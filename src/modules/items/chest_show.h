#pragma once

#include "rules/records.h"

namespace velmora {

/// Plays the opening of a chest and lets its contents fly out. It only shows: the rewards are booked already.
void ChestPropRewardLayerEnter(Id chestId, const RewardList& props);
void ChestPropRewardLayerExit();

}  // namespace velmora
