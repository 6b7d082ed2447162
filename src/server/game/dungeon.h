#pragma once

#include "base/random.h"
#include "rules/api/survival.h"
#include "server/player.h"

namespace velmora::server {

/// Rows of six cells in reading order, all covered but the start. Floors count from 1; deeper ones are larger.
DungeonFloor makeFloor(Random& random, int floorNumber);
int specialChestsOn(int floorNumber);

/// Whether a cell lies next to an uncovered one, and not next to a guard who is still standing.
bool isWithinReach(const DungeonFloor& floor, const DungeonCell& cell);

}  // namespace velmora::server
