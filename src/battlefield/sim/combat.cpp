/*
 * Works out hits, damage, healing, life steal and SP from the fighters' stats, and changes neither
 * fighter. Chance comes only from the Random passed in, so a replay from a seed depends on the
 * number and order of the draws made here.
 */
#include "battlefield/sim/combat.h"

#include <algorithm>

namespace velmora::battlefield {
namespace {

constexpr double kBaseHitChance = 0.96;
constexpr double kLeastHitChance = 0.5;
constexpr double kBaseCritChance = 0.08;
constexpr double kMostCritChance = 0.7;
constexpr double kBaseCritFactor = 1.6;
constexpr double kMostLifeSteal = 0.5;
constexpr double kSpread = 0.08;
/// However well a fighter is protected by ratings, this much of a blow gets through.
constexpr double kLeastFactor = 0.25;

double shareOf(double rating) { return rating / 1000; }

// With 1000 points to the whole, a rating 200 behind its counter gives 0.8, and one 900 behind
// stops at 0.25.
double contest(double rating, double counter) { return std::max(kLeastFactor, 1 + shareOf(rating - counter)); }

/// Defence equal to the attack halves a blow, at every level of the game.
double pastDefence(const Fighter& attacker, const Fighter& target) {
    // At least 1, so that zero attack against zero armour does not divide zero by zero. An attack
    // of 300 against armour of 100 gives 0.75.
    const double attack = std::max(1.0, attacker.stats.attack);
    return attack / (attack + (attacker.elemental ? target.stats.resistance : target.stats.armour));
}

}  // namespace

bool rollHit(const Fighter& attacker, const Fighter& target, Random& random) {
    // Equal ratings hit at 0.96; a dodge 600 ahead would leave 0.36 and is held at 0.5.
    return random.chance(std::max(kLeastHitChance, kBaseHitChance + shareOf(attacker.stats.hit - target.stats.dodge)));
}

Damage rollDamage(const Fighter& attacker, const Fighter& target, double power, Random& random) {
    const Stats& mine = attacker.stats;
    const Stats& theirs = target.stats;
    double amount = power * pastDefence(attacker, target) * contest(mine.damageBonus, theirs.damageReduction);
    if (attacker.kind == FighterKind::hero && target.kind == FighterKind::hero) {
        amount *= contest(mine.duelStrength, theirs.duelResistance);
    }
    amount *= (1 + attacker.fury.now()) / (1 + target.ward.now());
    amount *= random.real(1 - kSpread, 1 + kSpread);

    // Equal ratings give 0.08; a crit rating 800 ahead would give 0.88 and is held at 0.7.
    const bool critical =
        random.chance(std::min(kMostCritChance, kBaseCritChance + shareOf(mine.crit - theirs.tenacity)));
    if (critical) amount *= kBaseCritFactor + shareOf(mine.critDamage);
    return {std::max(1.0, std::floor(amount)), critical};
}

double skillPower(const Fighter& caster, const Skill& skill) { return caster.stats.attack * skill.share + skill.bonus; }

double healingOf(const Fighter& caster, const Skill& skill) {
    return std::floor(skillPower(caster, skill) * (1 + shareOf(caster.stats.healing)));
}

// A rating of 500 already gives back half the damage, and a higher one gives no more.
double lifeStolen(const Fighter& attacker, double damage) {
    return std::floor(damage * std::min(kMostLifeSteal, shareOf(attacker.stats.lifeSteal)));
}

double spGained(const Fighter& fighter, double base) { return base * (1 + shareOf(fighter.stats.spRecovery)); }

}  // namespace velmora::battlefield
