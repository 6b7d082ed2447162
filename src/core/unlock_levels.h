#pragma once

#include <array>

namespace velmora {

// Each of these stands for a one-time guide step, and is looked up in LevelLimitTable like an unlock level.
inline constexpr int BOX_USE_1 = 999;
inline constexpr int BOX_USE_2 = 998;
inline constexpr int GET_HERO_2 = 996;
inline constexpr int WEAR_EQUIP_1 = 995;
inline constexpr int WEAR_EQUIP_2 = 994;
inline constexpr int HERO_ADVANCED_1 = 993;
inline constexpr int HERO_ADVANCED_2 = 992;
inline constexpr int SKILL_UPGRADE_1 = 991;
inline constexpr int SKILL_UPGRADE_2 = 990;
inline constexpr int EQUIP_STRENGTHEN_1 = 989;
inline constexpr int EQUIP_STRENGTHEN_2 = 988;
inline constexpr int ELITE_COPY = 987;
inline constexpr int HERO_UPSTART = 986;
inline constexpr int AUTOMATIC_BATTLE = 985;
/// Not in the table, so its tag is 0.
inline constexpr int SECOND_BATTLE = 984;

inline constexpr int kNewFuncCount = 24;

/// The player levels at which features open: `use<UnlockLevels>()`. All are 0 until the tables are read.
struct UnlockLevels {
    int LEVEL_ACHIEVE_UNLOCK = 0;
    int LEVEL_STRENGTHEN_UNLOCK = 0;
    int LEVEL_SHOP_UNLOCK = 0;
    /// The arena.
    int LEVEL_ROBWAR_UNLOCK = 0;
    int LEVEL_DAYLYPASS_UNLOCK = 0;
    int LEVEL_UNION_UNLOCK = 0;
    /// The plunder dungeon.
    int LEVEL_ALIVE_UNLOCK = 0;
    int LEVEL_SKILLUP_UNLOCK = 0;
    int LEVEL_EQUIPMENT_UNLOCK = 0;
    int LEVEL_EQUIPMENT_ENHANCE_UNLOCK = 0;
    int LEVEL_AUTOFIGHT_UNLOCK = 0;
    int LEVEL_EXCHANGE_UNLOCK = 0;

    /// Takes the levels from the `gameconf` of the loaded tables. A feature without a key is open from the start.
    void readGameConf();

    /// An entry's position, from 1, is its new-function tag.
    std::array<int, kNewFuncCount> LevelLimitTable() const;
};

/// The tag of an unlock level or a guide step: the last that has the value, or 0.
int GetNewFuncTagByLevel(int level);

}  // namespace velmora
