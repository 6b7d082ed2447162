/*
 * Builds Fighters from table rows and from the heroes' own figures, ready to be added to a Field.
 * A hero gets its row's basics, its checked attributes, a post and its skills in turn, while an
 * undead takes its attributes straight from its row, scaled by a power. Input outside the limits
 * checked here throws, so a squad is returned whole or not at all. The fighters still have kNobody
 * as their id, and placing an undead or a survivor is left to the caller.
 */
#include "battlefield/sim/muster.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/error.h"
#include "rules/constants.h"
#include "rules/game_data.h"

namespace velmora::battlefield {
namespace {

/// Positions 1 to 3 are the front row and 4 to 6 the back row, for the squad on the left.
constexpr std::array<Spot, 6> kPosts{{{-130, 0}, {-220, 88}, {-245, -88}, {-335, 0}, {-410, 88}, {-440, -88}}};
// Long enough to put even the foremost post beyond kFieldEdge: position 1 on the left starts at
// -130 - 590 = -720.
constexpr double kMarchDistance = 590;
constexpr double kHeroSpeed = 310;
constexpr double kSurvivorSpeed = 155;
constexpr double kBlowsASurvivorTakes = 6;
constexpr double kLargestAttribute = 1e9;

// The values of the skill table's `touch_type`. Passive skills are already part of a hero's attributes.
constexpr int kOnTap = 1;
constexpr int kOnCombo = 2;
constexpr int kOnOpening = 3;

// Level 1 gives the row's first values and each further level adds one growth: a value of 150 that
// grows by 10 makes a share of (150 + 20) / 100 = 1.7 at level 3.
Skill skillAt(const SkillConfig& row, int level) {
    const auto grown = [level](double first, double growth) { return first + growth * (level - 1); };
    return {.name = row.name,
            .effect = row.effect,
            .action = static_cast<SkillAction>(row.skill_func),
            .target = static_cast<SkillTarget>(row.target),
            .share = grown(row.value, row.value_ADD) / 100,
            .bonus = grown(row.value2, row.value2_ADD),
            .ticks = ticksOf(grown(row.buff_value, row.buff_value_ADD)),
            .radius = row.radius};
}

// Level 0 means not learned. The level is checked before the touch type, so a bad one is refused
// even for a passive skill. Of two skills with the same touch type, the later one replaces the
// earlier.
void learn(Fighter& fighter, const SkillConfig& row, int level) {
    if (level < 0 || level > kMaxSkillLevel) throw Error(fmt::format("skill {} cannot be of level {}", row.id, level));
    if (level == 0) return;
    if (row.touch_type == kOnTap) fighter.tapSkill = skillAt(row, level);
    if (row.touch_type == kOnCombo) fighter.comboSkill = skillAt(row, level);
    if (row.touch_type == kOnOpening) fighter.openingSkill = skillAt(row, level);
}

Stats statsOf(const BattleHeroInfo& hero) {
    // Refining can leave an attribute below zero, which counts as none.
    const auto sane = [&hero](double value) {
        // NaN needs its own test: it is not greater than the limit, and std::max(0.0, value) would
        // quietly turn it into 0.
        if (std::isnan(value) || std::abs(value) > kLargestAttribute)
            throw Error(fmt::format("hero {} has an attribute of {}", hero.id, value));
        return std::max(0.0, value);
    };
    const HeroAttrRecord& a = hero.attributes;
    if (a.HP < 1) throw Error(fmt::format("hero {} has no health", hero.id));
    // Filled by position, so this order must stay that of the members of Stats.
    return {sane(a.HP), sane(a.ATK), sane(a.ARM), sane(a.RES), sane(a.CS),  sane(a.TN),  sane(a.HR),  sane(a.DR),
            sane(a.CD), sane(a.SBL), sane(a.ER),  sane(a.DA),  sane(a.DAN), sane(a.PKS), sane(a.PKR), sane(a.HA)};
}

template <class Row>
Fighter fighterOf(const Row& row) {
    Fighter fighter;
    fighter.rowId = row.id;
    fighter.name = row.name;
    fighter.projectile = row.projectile;
    fighter.elemental = row.elemental;
    fighter.range = row.range;
    fighter.attackSeconds = row.gap;
    return fighter;
}

Spot postOf(Id heroId, const BattlePositions& positions, Side side) {
    const auto found = positions.find(heroId);
    if (found == positions.end() || found->second < 1 || found->second > std::ssize(kPosts)) {
        throw Error(fmt::format("hero {} has no squad position", heroId));
    }
    const Spot post = kPosts[static_cast<std::size_t>(found->second - 1)];
    // The right side is a mirror image: position 2 is {-220, 88} on the left and {220, 88} on the
    // right.
    return {post.x * forward(side), post.y};
}

}  // namespace

std::vector<Fighter> musterSquad(const GameData& tables, const BattleHeroList& heroes, const BattlePositions& positions,
                                 Side side) {
    if (heroes.empty() || heroes.size() > kPosts.size())
        throw Error(fmt::format("a squad of {} heroes", heroes.size()));
    std::vector<Fighter> squad;
    for (const BattleHeroInfo& info : heroes) {
        Fighter hero = fighterOf(tables.requireHero(info.id));
        hero.side = side;
        hero.stats = statsOf(info);
        hero.speed = kHeroSpeed;
        hero.post = postOf(info.id, positions, side);
        hero.spot = {hero.post.x - kMarchDistance * forward(side), hero.post.y};
        for (const auto& [skill, level] : parseSkillLevels(info.skills)) learn(hero, tables.requireSkill(skill), level);
        squad.push_back(hero);
    }
    return squad;
}

Fighter musterUndead(const GameData& tables, Id monsterId, double power) {
    const MonsterConfig& row = tables.requireMonster(monsterId);
    Fighter undead = fighterOf(row);
    undead.kind = row.boss ? FighterKind::boss : FighterKind::undead;
    undead.side = Side::right;
    undead.speed = row.speed;
    // Rounded up, so that a small power still leaves some health: 30 at a power of 0.01 becomes 1.
    // Attributes not named here stay at 0.
    undead.stats = {.health = std::ceil(row.hp * power),
                    .attack = row.attack * power,
                    .armour = row.armor * power,
                    .resistance = row.resistance * power};
    if (row.skill_id != 0) learn(undead, tables.requireSkill(row.skill_id), 1);
    return undead;
}

Fighter musterSurvivor() {
    // Keeps the default side, left, so its fall is no kill for the player.
    Fighter survivor;
    survivor.name = "survivor";
    survivor.kind = FighterKind::survivor;
    survivor.speed = kSurvivorSpeed;
    survivor.stats.health = kBlowsASurvivorTakes;
    return survivor;
}

}  // namespace velmora::battlefield
