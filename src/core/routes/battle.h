#pragma once

#include <vector>

#include "core/routes/route.h"
#include "rules/api/arena.h"
#include "rules/squads.h"

namespace velmora {

struct PvpBattleOptions {
    OpponentRecord oppUser;
    /// Leaves the screen that the battle was entered from.
    ExitFunc UILayerExit = nullptr;
};

/// The ways into a battle.
struct BattleRoutes {
    void (*EntryPvpBattle)(const std::vector<StationedHero>& mySquad, const SquadList& oppSquads,
                           const PvpBattleOptions& options) = notAvailable;
};

}  // namespace velmora
