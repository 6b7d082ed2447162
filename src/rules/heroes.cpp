/*
 * Derives a hero's figures from its record and the design tables: attributes, fight value, card
 * prices, advance items and level gains. `heroAttributes` adds up the grown base, the quality
 * step, the bound items, the passive skills and the squad's bonus, and `heroFightValue` joins the
 * result with the worth of the skills. Qualities count from 0 but their table rows from 1, hence
 * the `quality + 1` in the lookups.
 */
#include "rules/heroes.h"

#include <cmath>

#include "rules/lists.h"
#include "rules/skills.h"

namespace velmora {
namespace {

constexpr int kOrdinaryMaxStar = 5;
constexpr int kRareMaxStar = 6;

// Quality 0 takes the first step. With five steps, quality 7 takes the fifth. The empty table is
// handled first because the clamp needs an upper bound of at least 1.
HeroAttrRecord qualityBonus(const HeroConfig& row, int quality) {
    if (row.attr.empty()) return {};
    const HeroAdvanceRow& step = *atPosition(row.attr, std::clamp<Id>(quality + 1, 1, std::ssize(row.attr)));
    return {step.hp,    step.attack,    step.armor,      step.resistance,      step.crit,     step.tenacity, step.hit,
            step.dodge, step.crit_hurt, step.suck_blood, step.recovery_energy, step.hurt_add, step.hurt_sub};
}

// Level 1 has the base alone. A base of 100 with growth 10 at level 3 and star scale 1.5 gives
// (100 + 10 * 2) * 1.5 = 180. Only these four attributes grow with level.
HeroAttrRecord grownBase(const HeroConfig& row, int level, double starScale) {
    // In doubles: a damaged record may name any level.
    const auto grown = [&](double base, double growth) { return (base + growth * (level - 1.0)) * starScale; };
    return {grown(row.hp, row.hp_incr), grown(row.attack, row.attack_incr), grown(row.armor, row.armor_incr),
            grown(row.resistance, row.resistance_incr)};
}

}  // namespace

HeroRecord makeHero(const HeroConfig& row) {
    HeroRecord hero;
    hero.hero_id = row.id;
    // The rank is kept within 1 and the hero's own maximum: a rank of 0 starts at star 1, a rank
    // of 9 at star 6.
    hero.star = std::clamp(row.rank, 1, maxStar(row));
    hero.skill_level.assign(kOrangeSkillSlot - 1, 1);
    return hero;
}

HeroAttrRecord heroAttributes(const GameData& data, const HeroRecord& hero, const HeroAttrRecord& squadBonus) {
    const HeroConfig& row = data.requireHero(hero.hero_id);
    const HeroAttrRecord base = grownBase(row, hero.level, data.requireHeroRank(std::max(hero.star, 1)).value);
    const HeroAttrRecord step = qualityBonus(row, hero.quality);
    const HeroAttrRecord items = boundItemsBonus(data, hero);
    const HeroAttrRecord skills = passiveSkillsBonus(data, hero);

    HeroAttrRecord attrs;
    for (const Attr attr : kAllAttrs) {
        // The sums are floored, so the order of their terms is part of the rule.
        attrs[attr] =
            std::floor(isMainAttr(attr) ? base[attr] + step[attr] + items[attr] + squadBonus[attr] + skills[attr]
                                        : items[attr] + squadBonus[attr] + skills[attr] + step[attr]);
    }
    return attrs;
}

HeroAttrRecord boundItemsBonus(const GameData& data, const HeroRecord& hero) {
    HeroAttrRecord bonus;
    for (const BoundItem& item : hero.items) {
        const PropConfig* row = data.findProp(item.prop_id);
        if (!row) continue;
        // Each item is summed by itself before it joins the total. That fixes the order of the
        // floating-point additions, which can matter once `heroAttributes` floors the sum.
        HeroAttrRecord ofItem;
        for (const auto& [code, value] : row->equipment_value) ofItem.add(code, value);
        bonus += ofItem;
    }
    return bonus;
}

HeroAttrRecord passiveSkillsBonus(const GameData& data, const HeroRecord& hero) {
    const HeroConfig& row = data.requireHero(hero.hero_id);
    HeroAttrRecord bonus;
    // Stops at the first closed slot, so slots after it do not count.
    for (int slot = 1; slot <= std::ssize(row.skill_id) && isSkillSlotOpen(slot, hero.quality); ++slot) {
        const SkillConfig* skill = data.findSkill(*atPosition(row.skill_id, slot));
        const int* level = atPosition(hero.skill_level, slot);
        if (!skill || !level) continue;
        const auto [code, amount] = passiveBonus(*skill, *level);
        // Codes count from 1 in `kAllAttrs`, and one outside it adds nothing. The test for 0 lets
        // the first skill of an attribute win, though a first amount of 0 leaves room for the
        // next.
        if (const Attr* attr = atPosition(kAllAttrs, code); attr && bonus[*attr] == 0) bonus[*attr] = amount;
    }
    return bonus;
}

double skillFightValue(const GameData& data, const HeroRecord& hero) {
    // An unknown hero is worth 0 here, whereas `passiveSkillsBonus` throws for it.
    const HeroConfig* row = data.findHero(hero.hero_id);
    if (!row) return 0;
    double sum = 0;
    for (int slot = 1; slot <= std::ssize(row->skill_id); ++slot) {
        const SkillConfig* skill = data.findSkill(*atPosition(row->skill_id, slot));
        if (!skill) continue;
        sum += skill->skill_power;
        // Level 1 adds nothing: power 50 with 10 a level gives 80 at level 4. A skill without a
        // level still counts its plain power.
        if (const int* level = atPosition(hero.skill_level, slot)) sum += skill->skill_power_ADD * (*level - 1);
    }
    return sum;
}

double heroFightValue(const GameData& data, const HeroRecord& hero, const HeroAttrRecord& attrs) {
    return attrFightValue(attrs) + skillFightValue(data, hero);
}

int battleSkillLevel(const HeroRecord& hero, int slot) {
    const int* level = atPosition(hero.skill_level, slot);
    return level && isSkillSlotOpen(slot, hero.quality) ? *level : 0;
}

bool isRare(const HeroConfig& row) { return row.rank > 1; }

int maxStar(const HeroConfig& row) { return isRare(row) ? kRareMaxStar : kOrdinaryMaxStar; }

CardPrice unlockPrice(const GameData& data, const HeroConfig& row) {
    const HeroRankConfig& rank = data.requireHeroRank(row.rank);
    return {rank.num, rank.gold};
}

// `num` is a running total, so a step costs the difference: rows of 30 and 80 cards make it 50.
// Throws when either star has no row, so the last star has to be ruled out beforehand.
CardPrice starUpPrice(const GameData& data, int star) {
    const HeroRankConfig& next = data.requireHeroRank(star + 1);
    return {next.num - data.requireHeroRank(star).num, next.gold};
}

// Also 0 when the quality lies beyond the hero's item table.
Id advanceItem(const HeroConfig& row, int quality, int slot) {
    const auto* items = atPosition(row.item, quality + 1);
    const Id* item = items ? atPosition(*items, slot) : nullptr;
    return item ? *item : 0;
}

bool isSlotFilled(const HeroRecord& hero, int slot) { return findBy(hero.items, &BoundItem::slot, slot) != nullptr; }

// Can rise several levels in one call. If level 1 needs 100, a hero there with 90 who gains 60
// reaches level 2 with 50 left.
void gainHeroExp(const GameData& data, HeroRecord& hero, Amount gain, int levelCap) {
    hero.exp += gain;
    for (;;) {
        const ExpConfig* row = data.findExp(hero.level);
        const Amount needed = row ? row->exp : 0;
        if (hero.exp <= needed) return;
        // A level without a row needs 0, and stopping there keeps the hero from climbing on
        // without spending anything. Its experience is then set to 0.
        if (hero.level >= levelCap || needed == 0) {
            hero.exp = needed;
            return;
        }
        hero.exp -= needed;
        ++hero.level;
    }
}

}  // namespace velmora
