#include "battlefield/sim/field.h"

#include <algorithm>
#include <limits>

#include "battlefield/sim/combat.h"

namespace velmora::battlefield {
namespace {

constexpr double kSpPerSecond = 22;
constexpr double kSpPerAttack = 20;
constexpr double kSpForFullHealthLost = 300;
constexpr int kAttacksPerCombo = 4;
constexpr int kAttackTicks = 11;
constexpr double kProjectileSpeed = 1100;
/// Heroes let the horde come this close before they leave their posts, which keeps the fight in the middle.
constexpr double kHoldLine = 130;
/// A fighter turns to a new target only when it is this much nearer than the present one.
constexpr double kTargetLoyalty = 60;
/// Fighters keep an ellipse of this size to themselves.
constexpr Spot kElbowRoom{78, 56};
constexpr double kShovePerTick = 3;
constexpr double kSafetyLine = -60;

void wearOff(int& ticks) { ticks = std::max(0, ticks - 1); }

}  // namespace

FighterId Field::add(Fighter fighter) {
    fighter.id = static_cast<FighterId>(_fighters.size());
    fighter.health = fighter.stats.health;
    fighter.lastSpot = fighter.spot;
    fighter.facing = fighter.post.x < fighter.spot.x ? -1 : 1;
    fighter.cooldown = _random.real(0, fighter.attackSeconds / 2);
    _present.push_back(fighter.id);
    _events.emplace_back(Entered{fighter.id});
    return _fighters.emplace_back(fighter).id;
}

int Field::standing(Side side) const {
    return static_cast<int>(std::ranges::count_if(_present, [&](FighterId id) {
        const Fighter& fighter = (*this)[id];
        return fighter.side == side && fighter.present() && fighter.kind != FighterKind::survivor;
    }));
}

void Field::beginTick() {
    std::erase_if(_present, [this](FighterId id) {
        Fighter& fighter = (*this)[id];
        fighter.lastSpot = fighter.spot;
        return !fighter.present();
    });
}

// Everyone decides from where the others stood a tick ago, and blows land together, so neither side moves first.
void Field::step() {
    ++_tick;
    beginTick();
    for (const FighterId id : _present) act((*this)[id]);
    spreadOut();
    landBlows();
}

bool Field::march() {
    beginTick();
    bool anyoneWalks = false;
    for (const FighterId id : _present) anyoneWalks |= walk((*this)[id], (*this)[id].post);
    return anyoneWalks;
}

void Field::act(Fighter& fighter) {
    if (fighter.kind == FighterKind::survivor) return flee(fighter);

    for (Buff* buff : {&fighter.fury, &fighter.haste, &fighter.ward}) wearOff(buff->ticksLeft);
    gainSp(fighter, kSpPerSecond * kTickSeconds);
    if (fighter.stunTicks > 0) return wearOff(fighter.stunTicks);

    fighter.cooldown -= kTickSeconds * (1 + fighter.haste.now());
    if (wantsToCast(fighter)) return beginSkill(fighter, SkillSlot::tap);
    if (fighter.busyTicks > 0) return wearOff(fighter.busyTicks);

    chooseTarget(fighter);
    if (fighter.target == kNobody) {
        walk(fighter, fighter.post);
        return;
    }
    const Fighter& target = (*this)[fighter.target];
    const bool seen = std::abs(fighter.spot.x) <= kFieldEdge;
    if (!seen || distance(fighter.spot, target.lastSpot) > fighter.range) {
        // Keeping to its own lane until it is close spreads a crowd over the ground.
        const bool close = std::abs(target.lastSpot.x - fighter.spot.x) < 2 * fighter.range;
        const bool handToHand = fighter.projectile.empty();
        const bool alongside = std::abs(target.lastSpot.x - fighter.spot.x) < fighter.range / 2;
        walk(fighter, {target.lastSpot.x, (handToHand && close) || alongside ? target.lastSpot.y : fighter.spot.y});
    } else if (fighter.cooldown <= 0) {
        attack(fighter, target);
    }
}

void Field::flee(Fighter& survivor) {
    walk(survivor, survivor.post);
    survivor.escaped = survivor.spot.x <= kSafetyLine;
}

void Field::chooseTarget(Fighter& fighter) {
    FighterId nearest = kNobody;
    double best = std::numeric_limits<double>::max();
    for (const FighterId id : _present) {
        const Fighter& other = (*this)[id];
        if (other.side == fighter.side || !other.present() || std::abs(other.lastSpot.x) > kFieldEdge) continue;
        if (other.kind == FighterKind::survivor && !fighter.projectile.empty()) continue;
        const double away = distance(fighter.spot, other.lastSpot);
        const bool fighting =
            other.attacks > 0 && other.target != kNobody && (*this)[other.target].kind == FighterKind::hero;
        const bool stillComing = other.kind != FighterKind::hero && other.lastSpot.x > kHoldLine && !fighting;
        if (fighter.kind == FighterKind::hero && stillComing && away > fighter.range) continue;
        if (const double score = id == fighter.target ? away - kTargetLoyalty : away; score < best) {
            best = score;
            nearest = id;
        }
    }
    fighter.target = nearest;
}

void Field::attack(Fighter& attacker, const Fighter& target) {
    attacker.facing = target.lastSpot.x < attacker.spot.x ? -1 : 1;
    attacker.cooldown = attacker.attackSeconds;
    gainSp(attacker, kSpPerAttack * attacker.attackSeconds);
    if (++attacker.attacks % kAttacksPerCombo == 0 && attacker.comboSkill)
        return beginSkill(attacker, SkillSlot::combo);

    const double flight = attacker.projectile.empty() ? 0 : distance(attacker.spot, target.lastSpot) / kProjectileSpeed;
    const int ticks = kWindUpTicks + ticksOf(flight);
    attacker.busyTicks = kAttackTicks;
    _blows.push_back({_tick + ticks, attacker.id, target.id, std::nullopt});
    _events.emplace_back(Attacked{attacker.id, target.id, ticks});
}

bool Field::walk(Fighter& fighter, Spot goal) {
    const double away = distance(fighter.spot, goal);
    const double stride = fighter.speed * kTickSeconds;
    if (away <= stride) {
        fighter.spot = goal;
        fighter.facing = forward(fighter.side);
        return false;
    }
    if (std::abs(goal.x - fighter.spot.x) > kElbowRoom.x / 2) fighter.facing = goal.x < fighter.spot.x ? -1 : 1;
    fighter.spot.x += (goal.x - fighter.spot.x) * stride / away;
    fighter.spot.y += (goal.y - fighter.spot.y) * stride / away;
    return true;
}

void Field::spreadOut() {
    for (auto first = _present.begin(); first != _present.end(); ++first) {
        Fighter& a = (*this)[*first];
        for (auto second = first + 1; second != _present.end(); ++second) {
            Fighter& b = (*this)[*second];
            const Spot apart{(b.spot.x - a.spot.x) / kElbowRoom.x, (b.spot.y - a.spot.y) / kElbowRoom.y};
            if (std::abs(apart.x) >= 1) continue;
            const double gap = distance({}, apart);
            if (gap >= 1 || a.kind == FighterKind::survivor || b.kind == FighterKind::survivor) continue;
            const Spot way = gap > 0 ? Spot{apart.x / gap, apart.y / gap} : Spot{0, 1};
            const double shove = kShovePerTick * std::min(1.0, 3 * (1 - gap));
            a.spot = {a.spot.x - way.x * shove, a.spot.y - way.y * shove};
            b.spot = {b.spot.x + way.x * shove, b.spot.y + way.y * shove};
        }
        a.spot.y = std::clamp(a.spot.y, -kFieldDepth, kFieldDepth);
        // Nobody who has come into sight is shoved out of it.
        if (std::abs(a.lastSpot.x) <= kFieldEdge) a.spot.x = std::clamp(a.spot.x, -kFieldEdge, kFieldEdge);
    }
}

void Field::landBlows() {
    for (const Blow& blow : _blows) {
        if (blow.tick != _tick) continue;
        if (blow.skill) {
            landSkill((*this)[blow.from], *blow.skill, blow.to);
        } else {
            landAttack((*this)[blow.from], (*this)[blow.to]);
        }
    }
    std::erase_if(_blows, [this](const Blow& blow) { return blow.tick <= _tick; });
}

void Field::landAttack(Fighter& attacker, Fighter& target) {
    if (!target.present()) return;
    if (rollHit(attacker, target, _random)) return hurt(attacker, target, attacker.stats.attack, false);
    _events.emplace_back(Dodged{target.id});
}

void Field::hurt(Fighter& attacker, Fighter& target, double power, bool bySkill) {
    // A survivor's health counts blows, so that a rescue is as hard in the last city as in the first.
    const Damage damage = target.kind == FighterKind::survivor
                              ? Damage{1, false}
                              : rollDamage(attacker, target, power * _ferocity, _random);
    const bool guarded = target.kind == FighterKind::hero && target.side == Side::left;
    target.health = std::max(target.health - damage.amount, guarded ? _protectedShare * target.stats.health : 0);
    _events.emplace_back(Hurt{target.id, damage.amount, damage.critical, bySkill});
    gainSp(target, kSpForFullHealthLost * damage.amount / target.stats.health);
    heal(attacker, lifeStolen(attacker, damage.amount));
    if (!target.alive()) _events.emplace_back(Died{target.id});
}

void Field::heal(Fighter& fighter, double amount) {
    amount = std::min(amount, fighter.stats.health - fighter.health);
    if (!fighter.alive() || amount < 1) return;
    fighter.health += amount;
    _events.emplace_back(Healed{fighter.id, amount});
}

void Field::gainSp(Fighter& fighter, double base) {
    if (fighter.tapSkill) fighter.sp = std::min(kFullSp, fighter.sp + spGained(fighter, base));
}

}  // namespace velmora::battlefield
