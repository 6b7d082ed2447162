#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_tables.h"
#include "data/attr_text.h"
#include "data/prop_info.h"
#include "rules/equipment.h"

namespace velmora {

/// What squad equipment gives, and how that is shown.
struct EquipData {
    static const PropConfig* getEquipCfgById(Id propId) { return gameData().findProp(propId); }

    /// With the kept refine bonus.
    static HeroAttrRecord getAttris(const PropInfo& piece);
    /// Without it.
    static HeroAttrRecord getAttrisByProp(const PropInfo& piece);
    /// Without it, one strengthen level higher.
    static HeroAttrRecord getNextAttrisByProp(const PropInfo& piece);

    /// The values that are not 0, in attribute order.
    static std::vector<AttriEntry> getAttriArr(const HeroAttrRecord& attrs);
    /// A "+" gives way to the sign of a negative value.
    static std::string_view getSplit(std::string_view separator, double value);
    static std::string getAttrisDesc(const HeroAttrRecord& attrs, std::string_view itemSeparator = "\n",
                                     std::string_view separator = ":", int columns = 1);

    static int getMinIntensifyLevel() { return kStrengthenSuits.front().level; }
    static int getMaxIntensifyLevel() { return kStrengthenSuits.back().level; }
    static const SuitRow* getIntensifySuiteCfgByLevel(int level) { return strengthenSuitAt(level); }
    /// Of exactly that level.
    static const SuitRow* getSuitStrengAttrByLevel(int level);
    static const SuitRow* getSuitColorAttrByColor(int color);
};

}  // namespace velmora
