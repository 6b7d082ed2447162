#pragma once

#include "base/random.h"
#include "battlefield/sim/fighter.h"

// The arithmetic of one blow. docs/battle.md gives it in words.
namespace velmora::battlefield {

struct Damage {
    double amount = 0;
    bool critical = false;
};

/// Only plain attacks can miss.
bool rollHit(const Fighter& attacker, const Fighter& target, Random& random);
/// `power` is the attacker's attack, or what a skill makes of it. The amount is whole, and at least 1.
Damage rollDamage(const Fighter& attacker, const Fighter& target, double power, Random& random);
double skillPower(const Fighter& caster, const Skill& skill);
double healingOf(const Fighter& caster, const Skill& skill);
double lifeStolen(const Fighter& attacker, double damage);
double spGained(const Fighter& fighter, double base);

}  // namespace velmora::battlefield
