#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The plunder dungeon.
struct PlunderRoutes {
    ScreenRoute<> PlunderLayer;
    /// Closes the fight popup, if it is open.
    void (*PlunderBattleInfoLayerExit)() = doNothing;
};

}  // namespace velmora
