/*
 * Computes what a piece of equipment gives from its slot, aptitude and strengthen level, and how
 * far refining can raise it. Each `SlotCurve` ties one attribute to a slot, and both the base
 * values and the refine maxima are read off these curves. `equipmentAttrs` adds the refine bonus
 * kept on the piece to the base. The remaining functions give the strengthening chance and the
 * suit bonus.
 */
#include "rules/equipment.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora {
namespace {

struct Curve {
    double base;
    double linear;
    double square;

    // The result is rounded as it comes out (47.00000000000001 gives 48), so the order of the terms must stay.
    double at(double aptitude, double level) const {
        // A weapon of aptitude 10 at level 5 comes to 90 + 60 + 2.7 = 152.7, which
        // `equipmentBaseAttrs` rounds up to 153.
        return base * aptitude + linear * aptitude * level + square * level * (level + 1);
    }
};

struct SlotCurve {
    int slot;
    Attr attr;
    Curve curve;
};

constexpr Curve kWeaponAttack{9, 1.2, 0.09};
// A slot may have several rows, one for each attribute it gives, so readers must go through the
// whole table.
constexpr std::array<SlotCurve, 6> kSlotCurves{{
    {GoodsTypeConstants::EQUIP_TYPE_1, Attr::ATK, kWeaponAttack},
    {GoodsTypeConstants::EQUIP_TYPE_2, Attr::ARM, {6, 0.8, 0.06}},
    {GoodsTypeConstants::EQUIP_TYPE_2, Attr::HP, {30, 4, 0.3}},
    {GoodsTypeConstants::EQUIP_TYPE_3, Attr::ATK, {3, 0.4, 0.03}},
    {GoodsTypeConstants::EQUIP_TYPE_3, Attr::RES, {6, 0.8, 0.06}},
    {GoodsTypeConstants::EQUIP_TYPE_4, Attr::HP, {90, 12, 0.9}},
}};

/// By slot: the one attribute that only refining gives.
constexpr std::array kRefinedOnly{Attr::CS, Attr::DR, Attr::HR, Attr::TN};
constexpr double kMainRefineShare = 0.3;
constexpr double kExtraRefineShare = 0.1;
constexpr int kRefineBandLevels = 10;

}  // namespace

HeroAttrRecord equipmentBaseAttrs(const PropConfig& row, int strengthen) {
    HeroAttrRecord attrs;
    if (row.isFragment()) return attrs;
    for (const auto& [slot, attr, curve] : kSlotCurves) {
        if (slot == row.position) attrs[attr] = std::ceil(curve.at(row.aptitude, strengthen));
    }
    return attrs;
}

HeroAttrRecord refineBonus(const std::vector<RefineAttr>& refined) {
    HeroAttrRecord bonus;
    for (const auto& [code, value] : refined) bonus.add(code, value);
    return bonus;
}

HeroAttrRecord equipmentAttrs(const PropConfig& row, const PropRecord& piece) {
    HeroAttrRecord attrs = equipmentBaseAttrs(row, piece.strengthen);
    attrs += refineBonus(piece.refine.attr);
    return attrs;
}

HeroAttrRecord refineMaxima(const PropConfig& row, int strengthen) {
    HeroAttrRecord maxima;
    const Attr* extra = atPosition(kRefinedOnly, row.position);
    if (row.isFragment() || !extra) return maxima;

    // The maxima rise in steps of ten levels: levels 0 to 9 use the curve at 10, and level 10
    // already uses the one at 20.
    const int bandTop = (strengthen / kRefineBandLevels + 1) * kRefineBandLevels;
    for (const auto& [slot, attr, curve] : kSlotCurves) {
        if (slot == row.position) maxima[attr] = std::floor(kMainRefineShare * curve.at(row.aptitude, bandTop));
    }
    // The extra attribute is scaled from the weapon attack curve whatever the slot. Aptitude 10 at
    // band top 10 gives 219.9, and a tenth of that rounds down to 21.
    maxima[*extra] = std::floor(kExtraRefineShare * kWeaponAttack.at(row.aptitude, bandTop));
    return maxima;
}

double strengthenChance(const EquipLevelUpConfig& step, int stRate) {
    // The bonus multiplies the base rate instead of being added to it: a rate of 40 with `stRate`
    // 50 gives 60.
    return std::min(100.0, step.success_rate * (1 + stRate / 100.0));
}

const SuitRow* strengthenSuitAt(int lowestLevel) {
    // The table ascends by level, so going backwards finds the highest suit first: level 35 gets
    // the row for 30.
    for (const SuitRow& suit : std::views::reverse(kStrengthenSuits)) {
        if (suit.level <= lowestLevel) return &suit;
    }
    return nullptr;
}

}  // namespace velmora
