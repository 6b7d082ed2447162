#pragma once

#include "core/game_tables.h"
#include "rules/arena.h"
#include "rules/constants.h"

namespace velmora {

/// The player levels at which features open, and a few fixed prices.
struct GameConfig {
    static constexpr Id HERO_CARD_PROP_ID = kRecruitCardId;
    static constexpr int MAX_SKILL_LEVEL = kMaxSkillLevel;

    struct ArenaPurchases {
        int perDay;
        Amount diamonds;
    };

    static int getUnlockQuickTrain() { return gameData().gameconf.UNLOCK_FUNCTION_QUICK_TRAIN; }
    static int getUnlockStrongEquip() { return gameData().gameconf.UNLOCK_FUNCTION_EQUIPMENT_ENHANCE; }
    static int getUnlockSuccinct() { return gameData().gameconf.UNLOCK_FUNCTION_EQUIPMENT_SUCCINCT; }
    static int getUnlockEquip() { return gameData().gameconf.UNLOCK_FUNCTION_EQUIPMENT; }
    static int getUnlockBook() { return gameData().gameconf.UNLOCK_FUNCTION_BOOK; }
    static int getUnlockBookIntensify() { return gameData().gameconf.UNLOCK_FUNCTION_BOOK_INTENSIFY; }
    static int getPvpLevelLimit() { return gameData().gameconf.UNLOCK_FUNCTION_ARENA_LEVEL; }
    static double getPVPHpFactor() { return gameData().gameconf.pvp_hp_large; }

    static Amount getSuccinctGold() { return kRefineGold; }
    static Amount getSuccinctDiamond() { return kRefineDiamonds; }
    static Amount getSuccinctStone() { return kRefineStones; }
    static ArenaPurchases getBuyPvpCountInfo() { return {kArenaPurchasesPerDay, kArenaFightDiamonds}; }

    /// Whether the player has reached that level. If not, a toast names it, unless `showTip` is false.
    static bool isOpened(int level, bool showTip = true);
};

}  // namespace velmora
