#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/routes/route.h"
#include "rules/api/arena.h"
#include "rules/battle_contract.h"
#include "rules/squads.h"

namespace velmora {

// In each, `UILayerExit` leaves the screen that the battle was entered from.

struct PveBattleOptions {
    /// A normal stage, an elite stage or the score battle.
    std::optional<BattleSceneType> pveType;
    ExitFunc UILayerExit = nullptr;
    /// The stage whose record says whether this one was won before, when that is another.
    std::optional<Id> pveId;
};

struct PvpBattleOptions {
    OpponentRecord oppUser;
    ExitFunc UILayerExit = nullptr;
    StageEntryType commonStageType = STATE_TYPE_ARENA;
    BattleSceneType pvpBattleType = BattleSceneType::battlePvp;
    /// The share of their health with which the opponent's heroes start.
    double plunderFactor = 1;
};

struct PvpReplayOptions {
    /// Whether the player won the logged fight.
    bool result = false;
    std::string enName;
    int enLevel = 0;
    ExitFunc UILayerExit = nullptr;
};

/// The ways into a battle.
struct BattleRoutes {
    /// Checks neither energy nor unlock rules. The screen changes only once the server has opened the stage.
    void (*EntryPveBattle)(Id id, StageEntryType stageType, const PveBattleOptions& options) = notAvailable;
    void (*EntryPvpBattle)(const std::vector<StationedHero>& mySquad, const SquadList& oppSquads,
                           const PvpBattleOptions& options) = notAvailable;
    /// Takes the text of an arena fight's log, and says whether the replay starts. One that cannot be replayed gets a
    /// toast.
    bool (*EntryPvpBattleReplay)(const std::string& log, const PvpReplayOptions& options) = doNothing;

    /// At a login: auto-fight off and speed 1, for stages and for arena and plunder battles.
    void (*resetBattleFightStatus)() = doNothing;
    void (*resetPvpBattleFightStatus)() = doNothing;
};

}  // namespace velmora
