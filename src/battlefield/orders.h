#pragma once

#include <optional>

#include "rules/battle_contract.h"

namespace velmora::battlefield {

/// All that the screens have said about one fight.
struct Orders {
    BattleHeroList heroes;
    BattleHeroList enemies;
    std::optional<ReplayRecords> replay;
    BattleSceneDict scene;

    bool is(BattleSceneType type) const { return scene.battlePvpFlag == type; }
    bool isDuel() const { return isHandsOff() || is(BattleSceneType::battlePvpPlunder); }
    /// The player has no say in these, which is what lets them be replayed.
    bool isHandsOff() const { return is(BattleSceneType::battlePvp) || is(BattleSceneType::battlePvpReplay); }
};

}  // namespace velmora::battlefield
