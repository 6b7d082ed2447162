#pragma once

#include <vector>

#include "rules/api/survival.h"

namespace velmora {

/// Shows the squad that guards a cell, to be fought or skipped. Closing it unblocks the dungeon.
void PlunderBattleInfoLayerEnter(const PlunderCell& chestData, const std::vector<TeamPosition>& enemyInfo);
void PlunderBattleInfoLayerExit();

}  // namespace velmora
