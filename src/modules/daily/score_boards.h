#pragma once

#include <vector>

#include "rules/api/rank.h"

namespace velmora {

void PveScoreRankLayerEnter(const std::vector<RankEntry>& list);
/// The rules of the score battle, and the prize of each rank.
void PveScoreRulesLayerEnter();

}  // namespace velmora
