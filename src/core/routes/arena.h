#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The arena and the rankings.
struct ArenaRoutes {
    ScreenRoute<> PvpLayer;
    /// Opens over the home screen.
    void (*RankingListLayerEntry)() = notAvailable;
};

}  // namespace velmora
