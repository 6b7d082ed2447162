#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The recruitment screen, and the explore game beside it, which no button leads to.
struct RecruitRoutes {
    ScreenRoute<> RaffleLayer;
    ScreenRoute<> ExploreLayer;
    /// Loads the explore field from the server, then swaps to the game.
    void (*openExplore)() = notAvailable;
};

}  // namespace velmora
