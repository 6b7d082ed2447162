/*
 * Copies feature unlock levels from the loaded game tables into shared fields, and turns a level
 * or a guide step's constant into its new-function tag. readGameConf has to run first: until then
 * every level field is 0. LevelLimitTable then lines up ten of those fields with fourteen guide
 * constants, and GetNewFuncTagByLevel searches that array by value.
 */
#include "core/unlock_levels.h"

#include "base/scope.h"
#include "core/game_tables.h"
#include "core/logger.h"

namespace velmora {

void UnlockLevels::readGameConf() {
    const GameConf& conf = gameData().gameconf;
    LEVEL_ACHIEVE_UNLOCK = conf.UNLOCK_FUNCTION_ACHIEVEMENT_LEVEL;
    LEVEL_STRENGTHEN_UNLOCK = conf.UNLOCK_FUNCTION_STRONG_LEVEL;
    LEVEL_SHOP_UNLOCK = conf.UNLOCK_FUNCTION_SHOP_LEVEL;
    LEVEL_ROBWAR_UNLOCK = conf.UNLOCK_FUNCTION_ARENA_LEVEL;
    LEVEL_DAYLYPASS_UNLOCK = conf.UNLOCK_FUNCTION_actCopy_LEVEL;
    LEVEL_UNION_UNLOCK = conf.UNLOCK_FUNCTION_unionWar_LEVEL;
    LEVEL_ALIVE_UNLOCK = conf.UNLOCK_FUNCTION_leftDead_LEVEL;
    LEVEL_SKILLUP_UNLOCK = conf.UNLOCK_FUNCTION_SKILL_LEVELUP;
    LEVEL_EQUIPMENT_UNLOCK = conf.UNLOCK_FUNCTION_EQUIPMENT;
    LEVEL_EQUIPMENT_ENHANCE_UNLOCK = conf.UNLOCK_FUNCTION_EQUIPMENT_ENHANCE;
    LEVEL_AUTOFIGHT_UNLOCK = conf.UNLOCK_FUNCTION_autobattle_LEVEL;
    LEVEL_EXCHANGE_UNLOCK = conf.UNLOCK_FUNCTION_BOX_LEVEL;
}

// A tag is an index plus one, so inserting or moving an entry shifts the meaning of saved bits.
// LEVEL_AUTOFIGHT_UNLOCK and LEVEL_EXCHANGE_UNLOCK have no entry and so no tag.
std::array<int, kNewFuncCount> UnlockLevels::LevelLimitTable() const {
    // The order is that of the bits in the player's saved guide value.
    // clang-format off
    return {LEVEL_ROBWAR_UNLOCK, LEVEL_DAYLYPASS_UNLOCK, LEVEL_ACHIEVE_UNLOCK, LEVEL_STRENGTHEN_UNLOCK,
            LEVEL_SHOP_UNLOCK, LEVEL_UNION_UNLOCK, LEVEL_ALIVE_UNLOCK, LEVEL_SKILLUP_UNLOCK,
            LEVEL_EQUIPMENT_UNLOCK, LEVEL_EQUIPMENT_ENHANCE_UNLOCK, BOX_USE_1, BOX_USE_2,
            GET_HERO_2, WEAR_EQUIP_1, WEAR_EQUIP_2, HERO_ADVANCED_1,
            HERO_ADVANCED_2, SKILL_UPGRADE_1, SKILL_UPGRADE_2, EQUIP_STRENGTHEN_1,
            EQUIP_STRENGTHEN_2, ELITE_COPY, HERO_UPSTART, AUTOMATIC_BATTLE};
    // clang-format on
}

int GetNewFuncTagByLevel(int level) {
    const auto table = use<UnlockLevels>().LevelLimitTable();
    // Runs downward so that the later entry wins when features share a level: with the arena (tag
    // 1) and the shop (tag 5) both at 10, level 10 gives 5.
    for (int tag = kNewFuncCount; tag >= 1; --tag) {
        if (table[tag - 1] == level) return tag;
    }
    ldebug("IsNewFuncEnd wrong funcLevel", level);
    return 0;
}

}  // namespace velmora
