#pragma once

#include <array>

#include "rules/attributes.h"
#include "rules/records.h"
#include "rules/tables.h"

namespace velmora {

/// What a piece gives at a strengthen level, before refining. A fragment gives nothing.
HeroAttrRecord equipmentBaseAttrs(const PropConfig& row, int strengthen);
HeroAttrRecord refineBonus(const std::vector<RefineAttr>& refined);
/// With the kept refine bonus.
HeroAttrRecord equipmentAttrs(const PropConfig& row, const PropRecord& piece);

/// The most that refining can add to each attribute; 0 for those that the slot never gains.
HeroAttrRecord refineMaxima(const PropConfig& row, int strengthen);

/// In percent. `stRate` is the player's bonus from failed attempts.
double strengthenChance(const EquipLevelUpConfig& step, int stRate);

/// The bonus of a position whose four pieces all reach a strengthen level, or all share a colour.
struct SuitRow {
    int level = 0;
    int color = 0;
    HeroAttrRecord bonus;
};

inline constexpr std::array<SuitRow, 4> kStrengthenSuits{{
    {.level = 20, .bonus = {.HP = 200, .ATK = 20, .ARM = 10, .RES = 10}},
    {.level = 30, .bonus = {.HP = 400, .ATK = 40, .ARM = 20, .RES = 20}},
    {.level = 40, .bonus = {.HP = 800, .ATK = 80, .ARM = 40, .RES = 40}},
    {.level = 50, .bonus = {.HP = 1600, .ATK = 160, .ARM = 80, .RES = 80}},
}};

/// No rule grants these.
inline constexpr std::array<SuitRow, 3> kColorSuits{{
    {.color = 3, .bonus = {.HP = 100, .ATK = 10, .ARM = 5, .RES = 5}},
    {.color = 4, .bonus = {.HP = 400, .ATK = 40, .ARM = 20, .RES = 20}},
    {.color = 5, .bonus = {}},
}};

/// The best strengthen suit that this level reaches; null below the first.
const SuitRow* strengthenSuitAt(int lowestLevel);

}  // namespace velmora
