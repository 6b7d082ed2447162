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
constexpr Spot kElbowRoom{96, 64};
/// More than anyone's stride, so that nobody can walk into another.
constexpr double kShovePerTick = 14;
/// One who stands and fights takes only this share of a shove from one who is walking up.
constexpr double kStandersShare = 0.05;
/// Friends part sideways rather than queue, which widens a crowd into a line.
constexpr double kFriendsSidestep = 0.8;
constexpr double kFoesSidestep = 0.01;
constexpr double kSafetyLine = -60;

void wearOff(int& ticks) { ticks = std::max(0, ticks - 1); }

/// A blow reaches into the lanes alongside at its full length, so that two sides meet as two lines, not in one spot.
bool reaches(const Fighter& fighter, Spot target) {
    return std::max(std::abs(target.x - fighter.spot.x), std::abs(target.y - fighter.spot.y)) <= fighter.range;
}

/// Straight ahead; a fighter changes lanes only once it is near, and only for a target that it could not reach.
Spot wayTo(const Fighter& fighter, Spot target) {
    const bool near = std::abs(target.x - fighter.spot.x) < 2 * fighter.range;
    if (!near || std::abs(target.y - fighter.spot.y) <= fighter.range) return {target.x, fighter.spot.y};
    return {target.x - forward(fighter.side) * fighter.range * 0.9, target.y};
}

bool hasWalked(const Fighter& fighter) {
    return fighter.spot.x != fighter.lastSpot.x || fighter.spot.y != fighter.lastSpot.y;
}

double shareOfShove(const Fighter& fighter, const Fighter& other) {
    if (hasWalked(fighter) == hasWalked(other)) return 0.5;
    return hasWalked(fighter) ? 1 - kStandersShare : kStandersShare;
}

/// How far `b` has to move away from `a` in this tick, were it to give way alone.
Spot shoveBetween(const Fighter& a, const Fighter& b) {
    const bool friends = a.side == b.side;
    // Heroes let each other through, or a back-row brawler would never get past the shooters.
    if (friends && a.kind == FighterKind::hero && (hasWalked(a) || hasWalked(b))) return {};
    Spot apart{(b.spot.x - a.spot.x) / kElbowRoom.x, (b.spot.y - a.spot.y) / kElbowRoom.y};
    const double overlap = 1 - distance({}, apart);
    if (overlap <= 0) return {};
    apart.y += std::copysign(friends ? kFriendsSidestep : kFoesSidestep, apart.y);
    return apart * (std::min(kShovePerTick, overlap * kElbowRoom.y) / distance({}, apart));
}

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
    if (!seen || !reaches(fighter, target.lastSpot)) {
        walk(fighter, wayTo(fighter, target.lastSpot));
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
        if (fighter.kind == FighterKind::hero && stillComing && !reaches(fighter, other.lastSpot)) continue;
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

// The shoves are added up before anyone moves, so the order of the fighters favours neither side.
void Field::spreadOut() {
    _crowd.clear();
    for (const FighterId id : _present) {
        if ((*this)[id].kind != FighterKind::survivor) _crowd.push_back(&(*this)[id]);
    }
    _shoves.assign(_crowd.size(), Spot{});
    for (std::size_t a = 0; a < _crowd.size(); ++a) {
        for (std::size_t b = a + 1; b < _crowd.size(); ++b) {
            if (std::abs(_crowd[b]->spot.x - _crowd[a]->spot.x) >= kElbowRoom.x) continue;
            const Spot shove = shoveBetween(*_crowd[a], *_crowd[b]);
            const double share = shareOfShove(*_crowd[a], *_crowd[b]);
            _shoves[a] = _shoves[a] + shove * -share;
            _shoves[b] = _shoves[b] + shove * (1 - share);
        }
    }
    for (std::size_t i = 0; i < _crowd.size(); ++i) {
        Fighter& fighter = *_crowd[i];
        fighter.spot = fighter.spot + _shoves[i];
        fighter.spot.y = std::clamp(fighter.spot.y, -kFieldDepth, kFieldDepth);
        // Nobody who has come into sight is shoved out of it.
        if (std::abs(fighter.lastSpot.x) <= kFieldEdge)
            fighter.spot.x = std::clamp(fighter.spot.x, -kFieldEdge, kFieldEdge);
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
