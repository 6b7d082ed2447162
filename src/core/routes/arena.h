#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The arena and the rankings.
struct ArenaRoutes {
    ScreenRoute<> PvpLayer;
};

}  // namespace velmora
