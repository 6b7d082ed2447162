#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "base/types.h"

namespace velmora::battlefield {

/// The simulation counts time in ticks alone, so a fight is the same at any speed and frame rate.
inline constexpr int kTicksPerSecond = 30;
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;
inline int ticksOf(double seconds) { return static_cast<int>(std::lround(seconds * kTicksPerSecond)); }

inline constexpr double kFullSp = 500;

/// A place on the ground, in points from the middle of the field: x to the right, y away from the viewer.
struct Spot {
    double x = 0;
    double y = 0;

    Spot operator+(Spot other) const { return {x + other.x, y + other.y}; }
    Spot operator*(double factor) const { return {x * factor, y * factor}; }
};

inline double distance(Spot a, Spot b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

/// The player's squad (the attacker, in a replay) stands on the left.
enum class Side { left, right };
constexpr Side opposite(Side side) { return side == Side::left ? Side::right : Side::left; }
/// The direction of the enemy along x.
constexpr double forward(Side side) { return side == Side::left ? 1 : -1; }

/// The sixteen attributes. From `crit` on they are ratings: ten points are one percent.
struct Stats {
    double health = 1;
    double attack = 0;
    double armour = 0;
    double resistance = 0;
    double crit = 0;
    double tenacity = 0;
    double hit = 0;
    double dodge = 0;
    double critDamage = 0;
    double lifeSteal = 0;
    double spRecovery = 0;
    double damageBonus = 0;
    double damageReduction = 0;
    double duelStrength = 0;
    double duelResistance = 0;
    double healing = 0;
};

/// The values of the skill table's `skill_func` and `target`.
enum class SkillAction { damage = 2, heal, fury, haste, ward };
enum class SkillTarget { enemy = 1, area, self, enemies, weakest, allies, strongest };

/// A skill at its owner's level. The texts are those of the design tables, which outlive every fight.
struct Skill {
    std::string_view name;
    std::string_view effect;
    SkillAction action = SkillAction::damage;
    SkillTarget target = SkillTarget::enemy;
    double share = 1;  // Of the owner's attack; for a buff, its strength.
    double bonus = 0;
    int ticks = 0;  // Of the stun or the buff.
    double radius = 0;
};

struct Buff {
    double strength = 0;
    int ticksLeft = 0;

    double now() const { return ticksLeft > 0 ? strength : 0; }
};

enum class FighterKind { hero, undead, boss, survivor };
/// A fighter's place in the field's list, from 0. It never changes.
using FighterId = int;
inline constexpr FighterId kNobody = -1;

struct Fighter {
    FighterId id = kNobody;
    Id rowId = 0;
    std::string_view name;
    std::string_view projectile;  // Empty for one who fights hand to hand.
    FighterKind kind = FighterKind::hero;
    Side side = Side::left;
    Stats stats;
    bool elemental = false;
    double range = 0;
    double speed = 0;
    double attackSeconds = 1;
    std::optional<Skill> tapSkill;
    std::optional<Skill> comboSkill;
    std::optional<Skill> openingSkill;
    /// Where it goes when there is nobody to fight.
    Spot post;

    Spot spot;
    Spot lastSpot;  // One tick ago.
    double facing = 1;
    double health = 1;
    double sp = 0;
    double cooldown = 0;  // Seconds until the next attack.
    int attacks = 0;
    int casts = 0;  // Of the tap skill.
    int busyTicks = 0;
    int stunTicks = 0;
    Buff fury;
    Buff haste;
    Buff ward;
    FighterId target = kNobody;
    bool castAsked = false;
    bool escaped = false;

    bool alive() const { return health > 0; }
    bool present() const { return alive() && !escaped; }
    bool skillReady() const { return alive() && tapSkill && sp >= kFullSp; }
};

}  // namespace velmora::battlefield
