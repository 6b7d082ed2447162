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

    /// At a login: auto-fight off and speed 1, for stages and for arena and plunder battles.
    void (*resetBattleFightStatus)() = doNothing;
    void (*resetPvpBattleFightStatus)() = doNothing;
};

}  // namespace velmora
