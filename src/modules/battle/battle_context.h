#pragma once

#include <string>
#include <vector>

#include "modules/battle/arena_log.h"
#include "rules/api/battle.h"
#include "rules/battle_contract.h"

namespace velmora {

/// What a stage battle's entry, screen and settlement hand to each other, and what outlasts a battle.
struct StageBattleContext {
    BattleSceneType BattlePveType = BattleSceneType::battlePve;
    bool BattleHavePassed = false;
    PveInitRequest::Reply BattleInitRequestData;
    std::string BattleInitRequestStr;

    int starCount = 0;
    CombatResult CombatData;

    // Until the next login.
    bool AutoFightState = false;
    int BattleSpeedDefault = 1;
    /// Only one of the two tips that battles give is shown in a run of the game.
    bool featureTipShown = false;

    bool isElite() const { return BattlePveType == BattleSceneType::battlePveElite; }
    bool isScoreBattle() const { return BattlePveType == BattleSceneType::battlePveScore; }
};

struct NamePlate {
    /// The `name` of the captain's row.
    std::string icon;
    std::string name;
    int level = 0;
};

struct ReplayPlates {
    NamePlate attacker;
    NamePlate defender;
};

/// The same for arena fights, plunder fights and replays.
struct PvpBattleContext {
    BattleSceneType BattlePvpType = BattleSceneType::battlePvp;
    Id BattlePvpEnemyId = 0;
    /// The log of an arena fight, while it is being put together.
    PvpBattleLog BattleHeroBaseNeedInfoDatas;
    /// The left side, which in a replay is the attacker's, and the right.
    std::vector<StationedHero> BattleHeroPosInfoDatas;
    std::vector<StationedHero> BattleHeroEnemyPosInfoDatas;

    // Of a replay: its result, and the side that the player had.
    bool BattlePvpReplayWin = true;
    std::vector<HeroShowEntry> BattleHeroItemDatas;
    std::vector<StationedHero> BattleHeroPosDatas;
    ReplayPlates BattlePvpReplayUserInfo;

    ArenaBattleRequest::Reply PvpCombatData;

    // Until the next login.
    bool autoPlunderFightState = false;
    int BattlePvpSpeedDefault = 1;

    bool isArena() const { return BattlePvpType == BattleSceneType::battlePvp; }
    bool isPlunder() const { return BattlePvpType == BattleSceneType::battlePvpPlunder; }
    bool isReplay() const { return BattlePvpType == BattleSceneType::battlePvpReplay; }
};

}  // namespace velmora
