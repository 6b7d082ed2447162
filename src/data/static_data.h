#pragma once

#include <vector>

#include "core/game_tables.h"
#include "rules/constants.h"

// The client's questions about single design tables. These hold no state; a missing row is null.
namespace velmora {

/// Hero levels.
struct ExpData {
    static int MAX_LEVEL() { return static_cast<int>(gameData().exp.size()); }
    /// The level is first brought into the table's range.
    static const ExpConfig& getSafeExpCfgByLevel(int level);
    static Amount getSafeExpValByLevel(int level) { return getSafeExpCfgByLevel(level).exp; }
    static bool isMax(int level) { return level > MAX_LEVEL() || getSafeExpValByLevel(level) == 0; }
};

/// The prices of the day's purchases.
struct ConsumeData {
    static const ConsumeConfig* getCfgData(int count) { return gameData().findConsume(count); }
    /// 0 counts as the first purchase. Without a row the player is told that the day's purchases are used up.
    static const ConsumeConfig* getCfgDataOrTip(int count);
};

struct HeroRank {
    static const HeroRankConfig* getCfgDataById(int star) { return gameData().findHeroRank(star); }
};

struct MonsterData {
    static const MonsterConfig* getCfgDataById(Id id) { return gameData().findMonster(id); }
};

struct PropData {
    static constexpr Id LOW_EXP_PROP = kExpPotionIds[0];
    static constexpr Id MID_EXP_PROP = kExpPotionIds[1];
    static constexpr Id ADV_EXP_PROP = kExpPotionIds[2];

    static const PropConfig* getPropCfgById(Id id) { return gameData().findProp(id); }
    static const Rows<PropConfig>& getPropsCfgByType(int ptype) { return gameData().propsOfType(ptype); }
    static bool isCompProp(Id id);
    /// What the item adds to the attribute with that code.
    static double getPropAddVal(Id id, int code);
};

struct EquipLevelUpData {
    static const EquipLevelUpConfig* getCfgDataByLevel(int level) { return gameData().findEquipLevelUp(level); }
    static bool isTopLevel(int level) { return !getCfgDataByLevel(level + 1); }
};

struct SceneData {
    static const SceneConfig* getSceneCfgById(Id sceneId) { return gameData().findScene(sceneId); }
    static const std::vector<SceneConfig>& getScencesCfg() { return gameData().pvescene; }
};

inline const VipRow* getVIPInfo(int level) { return gameData().findVip(level); }
bool checkIsHighestVIP(int level);

}  // namespace velmora
