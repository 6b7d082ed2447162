#pragma once

#include <variant>
#include <vector>

#include "battlefield/sim/fighter.h"

// What the simulation tells whoever draws or reports it.
namespace velmora::battlefield {

/// Ticks from the start of an attack or a skill to the moment that it is let go.
inline constexpr int kWindUpTicks = 6;
inline constexpr int kCastTicks = 12;

struct Entered {
    FighterId fighter;
};

struct Attacked {
    FighterId attacker;
    FighterId target;
    int ticks;  // Until the blow lands.
};

enum class SkillSlot { tap, combo, opening };

struct SkillBegan {
    FighterId caster;
    SkillSlot slot;
    Skill skill;
};

struct SkillLanded {
    FighterId caster;
    SkillSlot slot;
    Skill skill;
    Spot centre;
    std::vector<FighterId> targets;
};

struct Hurt {
    FighterId fighter;
    double amount;
    bool critical;
    bool bySkill;
};

struct Dodged {
    FighterId fighter;
};

struct Healed {
    FighterId fighter;
    double amount;
};

struct Died {
    FighterId fighter;
};

struct WaveBegan {
    int number;  // From 0.
    bool last;
};

struct GroupKilled {
    int count;
};

struct ItemDropped {
    FighterId from;
    Id item;
    Amount total;  // Of items dropped so far.
};

struct GoldDropped {
    FighterId from;
    Amount total;
};

struct SurvivorSaved {
    FighterId survivor;
    Amount goldTotal;
};

using Event = std::variant<Entered, Attacked, SkillBegan, SkillLanded, Hurt, Dodged, Healed, Died, WaveBegan,
                           GroupKilled, ItemDropped, GoldDropped, SurvivorSaved>;

}  // namespace velmora::battlefield
