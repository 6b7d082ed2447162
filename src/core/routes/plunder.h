#pragma once

#include <optional>

#include "base/types.h"
#include "core/routes/route.h"

namespace velmora {

/// How the fight for a cell of the dungeon ended.
struct PlunderFightOutcome {
    Id plunderfightChestId = 0;
    int plunderfightLevel = 0;
    bool won = false;
};

struct PlunderParam {
    /// Given on the way back from a fight; the dungeon then reports a win to the server.
    std::optional<PlunderFightOutcome> fight;
};

/// The plunder dungeon.
struct PlunderRoutes {
    ScreenRoute<PlunderParam> PlunderLayer;
    /// Closes the fight popup, if it is open.
    void (*PlunderBattleInfoLayerExit)() = doNothing;
};

}  // namespace velmora
