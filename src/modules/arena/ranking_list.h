#pragma once

#include "core/routes/arena.h"

namespace velmora {

/// The four leaderboards, one a tab. Nothing while they are open.
void RankingListLayerEntry(const RankingListParam& param);
void RankingListLayerExit();

}  // namespace velmora
