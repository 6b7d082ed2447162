/*
 * Advances a battle tick by tick and settles its outcome: the field does the fighting, and the
 * derived class supplies afterTick, isWon and whenTimeIsUp.
 */
#include "battlefield/sim/battle.h"

namespace velmora::battlefield {

void Battle::step() {
    if (_outcome) return;
    // The queue may still hold earlier events, so only those added by this tick are searched for
    // deaths.
    const std::size_t known = _field.events().size();
    _field.step();

    std::vector<FighterId> fallen;
    for (const Event& event : std::span(_field.events()).subspan(known)) {
        if (const auto* died = std::get_if<Died>(&event)) fallen.push_back(died->fighter);
    }
    afterTick(fallen);

    // The order decides ties: if both sides fall in one tick the left has lost, and a win on the
    // last tick beats the time limit.
    if (_field.standing(Side::left) == 0) {
        _outcome = Outcome::lost;
    } else if (isWon()) {
        _outcome = Outcome::won;
    } else if (_field.tick() >= _lastTick) {
        _outcome = whenTimeIsUp();
    }
}

Outcome Battle::playOut() {
    while (_field.march()) {
    }
    while (!_outcome) {
        _field.events().clear();
        step();
    }
    return *_outcome;
}

std::vector<FighterId> Battle::heroes(Side side) const {
    std::vector<FighterId> ids;
    for (const Fighter& fighter : _field.fighters()) {
        if (fighter.kind == FighterKind::hero && fighter.side == side) ids.push_back(fighter.id);
    }
    return ids;
}

// Rounded up, so a single tick left still shows as 1.
int Battle::secondsLeft() const { return (_lastTick - _field.tick() + kTicksPerSecond - 1) / kTicksPerSecond; }

int Battle::percentLeft() const { return 100 * (_lastTick - _field.tick()) / _lastTick; }

}  // namespace velmora::battlefield
