#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "base/random.h"
#include "battlefield/sim/events.h"

namespace velmora::battlefield {

/// Fighters beyond this distance from the middle may be out of sight, so they neither strike nor are struck.
inline constexpr double kFieldEdge = 490;
/// The ground reaches this far to either side of the middle lane.
inline constexpr double kFieldDepth = 100;

/// The fighters, and how they move, strike and use their skills. What the fight is for is up to a Battle.
class Field {
public:
    explicit Field(std::uint64_t seed) : _random(seed) {}

    /// Puts a fighter in at its `spot`, in full health.
    FighterId add(Fighter fighter);
    /// One tick of fighting.
    void step();
    /// One tick in which everyone only walks to their post. False once all are there.
    bool march();
    void useOpeningSkills(Side side);
    /// Whether a side's heroes choose when to use their skills. Otherwise they wait for `castAsked`.
    void setAutoCast(Side side, bool on) { tacticsOf(side).autoCast = on; }
    /// Multiplies all damage from now on.
    void setFerocity(double factor) { _ferocity = factor; }
    /// No blow takes a hero on the left below this share of full health.
    void protectHeroes(double share) { _protectedShare = share; }

    Fighter& operator[](FighterId id) { return _fighters[static_cast<std::size_t>(id)]; }
    const Fighter& operator[](FighterId id) const { return _fighters[static_cast<std::size_t>(id)]; }
    /// Everyone who has entered, the fallen included.
    const std::deque<Fighter>& fighters() const { return _fighters; }
    /// Survivors do not count.
    int standing(Side side) const;
    /// The enemies of a side that can be struck now.
    std::vector<FighterId> foesInSight(Side side) const;

    int tick() const { return _tick; }
    Random& random() { return _random; }
    std::vector<Event>& events() { return _events; }

private:
    /// An attack or a skill on its way.
    struct Blow {
        int tick;
        FighterId from;
        FighterId to;
        std::optional<SkillSlot> skill;
    };

    struct Tactics {
        bool autoCast = false;
        int nextCastTick = 0;
    };

    Tactics& tacticsOf(Side side) { return _tactics[static_cast<std::size_t>(side)]; }
    const Tactics& tacticsOf(Side side) const { return _tactics[static_cast<std::size_t>(side)]; }
    void beginTick();
    void act(Fighter& fighter);
    void flee(Fighter& survivor);
    void chooseTarget(Fighter& fighter);
    void attack(Fighter& attacker, const Fighter& target);
    bool walk(Fighter& fighter, Spot goal);
    void spreadOut();
    void landBlows();
    void landAttack(Fighter& attacker, Fighter& target);
    void hurt(Fighter& attacker, Fighter& target, double power, bool bySkill);
    void heal(Fighter& fighter, double amount);
    void gainSp(Fighter& fighter, double base);

    bool wantsToCast(const Fighter& hero) const;
    void beginSkill(Fighter& caster, SkillSlot slot);
    void landSkill(Fighter& caster, SkillSlot slot, FighterId aimedAt);
    void applySkill(Fighter& caster, const Skill& skill, Fighter& target);
    std::vector<FighterId> squadOf(Side side) const;
    std::vector<FighterId> targetsOf(const Fighter& caster, SkillSlot slot, FighterId aimedAt) const;

    Random _random;
    std::deque<Fighter> _fighters;
    std::vector<FighterId> _present;
    std::vector<Blow> _blows;
    std::vector<Event> _events;
    // Kept from tick to tick, so that spreading out allocates nothing once the field is full.
    std::vector<Fighter*> _crowd;
    std::vector<Spot> _shoves;
    int _tick = 0;
    std::array<Tactics, 2> _tactics{{{.autoCast = false}, {.autoCast = true}}};
    double _ferocity = 1;
    double _protectedShare = 0;
};

inline bool inSight(const Fighter& fighter) { return fighter.present() && std::abs(fighter.spot.x) <= kFieldEdge; }

}  // namespace velmora::battlefield
