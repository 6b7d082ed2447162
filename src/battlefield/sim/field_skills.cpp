#include <algorithm>
#include <ranges>

#include "battlefield/sim/combat.h"
#include "battlefield/sim/field.h"

namespace velmora::battlefield {
namespace {

/// A healer on auto-fight waits until someone is below this share of full health.
constexpr double kWorthHealing = 0.7;
/// On auto-fight a squad uses one skill at a time, so that none is wasted on the already fallen and each is seen.
const int kTicksBetweenAutoCasts = ticksOf(1.1);
/// Nor is a skill spent on enemies whom this many plain blows would finish.
constexpr double kBlowsWorthASkill = 3;
/// Bosses shake off a stun this many times faster.
constexpr int kBossStunResistance = 2;

const Skill& skillIn(const Fighter& fighter, SkillSlot slot) {
    if (slot == SkillSlot::tap) return fighter.tapSkill.value();
    return slot == SkillSlot::combo ? fighter.comboSkill.value() : fighter.openingSkill.value();
}

double healthShare(const Fighter& fighter) { return fighter.health / fighter.stats.health; }

/// Buffs of one kind do not add up: the stronger one holds.
void grant(Buff& buff, const Skill& skill) {
    if (skill.share >= buff.now()) buff = {skill.share, skill.ticks};
}

/// Whether a fighter counts in `squadOf(side)`.
bool fightsFor(const Fighter& fighter, Side side) {
    return fighter.side == side && inSight(fighter) && fighter.kind != FighterKind::survivor;
}

/// A list of the one fighter with the highest score; empty for an empty list.
template <class Score>
std::vector<FighterId> best(const std::vector<FighterId>& fighters, Score score) {
    if (fighters.empty()) return {};
    return {*std::ranges::max_element(fighters, {}, score)};
}

}  // namespace

std::vector<FighterId> Field::foesInSight(Side side) const { return squadOf(opposite(side)); }

std::vector<FighterId> Field::squadOf(Side side) const {
    std::vector<FighterId> squad;
    for (const FighterId id : _present) {
        if (fightsFor((*this)[id], side)) squad.push_back(id);
    }
    return squad;
}

void Field::useOpeningSkills(Side side) {
    for (const FighterId id : squadOf(side)) {
        if ((*this)[id].openingSkill) beginSkill((*this)[id], SkillSlot::opening);
    }
}

bool Field::wantsToCast(const Fighter& hero) const {
    if (!hero.skillReady()) return false;
    const SkillAction action = hero.tapSkill->action;
    // A tapped attack is kept until there is someone to hit, so that a tap between two waves is not wasted.
    // Asked each tick of every hero whose skill is ready, so it walks the field rather than list the squads.
    const Side foe = opposite(hero.side);
    const auto foeInSight = [&](FighterId id) { return fightsFor((*this)[id], foe); };
    if (hero.castAsked) return action != SkillAction::damage || std::ranges::any_of(_present, foeInSight);
    if (const Tactics& tactics = tacticsOf(hero.side); !tactics.autoCast || _tick < tactics.nextCastTick) return false;
    if (action == SkillAction::heal) {
        return std::ranges::any_of(_present, [&](FighterId id) {
            return fightsFor((*this)[id], hero.side) && healthShare((*this)[id]) < kWorthHealing;
        });
    }
    int foes = 0;
    double healthLeft = 0;
    for (const FighterId id : _present | std::views::filter(foeInSight)) {
        ++foes;
        healthLeft += (*this)[id].health;
    }
    const bool wholeWave = foes == standing(foe);
    return wholeWave && hero.target != kNobody && healthLeft > kBlowsWorthASkill * hero.stats.attack;
}

void Field::beginSkill(Fighter& caster, SkillSlot slot) {
    if (slot == SkillSlot::tap) {
        caster.sp = 0;
        ++caster.casts;
        tacticsOf(caster.side).nextCastTick = _tick + kTicksBetweenAutoCasts;
        caster.castAsked = false;
        caster.facing = forward(caster.side);
    }
    caster.busyTicks = kCastTicks + kWindUpTicks;
    _blows.push_back({_tick + kCastTicks, caster.id, caster.target, slot});
    _events.emplace_back(SkillBegan{caster.id, slot, skillIn(caster, slot)});
}

std::vector<FighterId> Field::targetsOf(const Fighter& caster, SkillSlot slot, FighterId aimedAt) const {
    const Skill& skill = skillIn(caster, slot);
    std::vector<FighterId> foes = foesInSight(caster.side);
    const auto nearTo = [&](FighterId centre) {
        return [&, centre](FighterId id) { return distance((*this)[id].spot, (*this)[centre].spot) <= skill.radius; };
    };
    const auto aimed = [&] {
        return best(foes, [&](FighterId id) { return id == aimedAt ? 1 : -distance(caster.spot, (*this)[id].spot); });
    };

    switch (skill.target) {
        case SkillTarget::self: return caster.alive() ? std::vector{caster.id} : std::vector<FighterId>{};
        case SkillTarget::allies: return squadOf(caster.side);
        case SkillTarget::weakest:
            return best(squadOf(caster.side), [this](FighterId id) { return -healthShare((*this)[id]); });
        case SkillTarget::enemies: return foes;
        case SkillTarget::strongest: return best(foes, [this](FighterId id) { return (*this)[id].health; });
        case SkillTarget::enemy: return aimed();
        case SkillTarget::area: break;
    }
    // A tapped skill finds the thickest of the crowd; a combo lands around the caster's own target.
    std::vector<FighterId> hit = slot == SkillSlot::tap
                                     ? best(foes, [&](FighterId id) { return std::ranges::count_if(foes, nearTo(id)); })
                                     : aimed();
    if (hit.empty()) return hit;
    std::erase(foes, hit.front());
    std::ranges::copy_if(foes, std::back_inserter(hit), nearTo(hit.front()));
    return hit;
}

void Field::landSkill(Fighter& caster, SkillSlot slot, FighterId aimedAt) {
    const Skill& skill = skillIn(caster, slot);
    const std::vector<FighterId> targets = targetsOf(caster, slot, aimedAt);
    if (targets.empty()) return;
    Spot centre;
    for (const auto count = static_cast<double>(targets.size()); const FighterId id : targets) {
        centre = {centre.x + (*this)[id].spot.x / count, centre.y + (*this)[id].spot.y / count};
    }
    _events.emplace_back(SkillLanded{caster.id, slot, skill, centre, targets});
    for (const FighterId id : targets) applySkill(caster, skill, (*this)[id]);
}

void Field::applySkill(Fighter& caster, const Skill& skill, Fighter& target) {
    switch (skill.action) {
        case SkillAction::damage:
            target.stunTicks =
                std::max(target.stunTicks, skill.ticks / (target.kind == FighterKind::boss ? kBossStunResistance : 1));
            return hurt(caster, target, skillPower(caster, skill), true);
        case SkillAction::heal: return heal(target, healingOf(caster, skill));
        case SkillAction::fury: return grant(target.fury, skill);
        case SkillAction::haste: return grant(target.haste, skill);
        case SkillAction::ward: return grant(target.ward, skill);
    }
}

}  // namespace velmora::battlefield
