#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "battlefield/sim/field.h"

namespace velmora::battlefield {

/// How a fight ended for the squad on the left.
enum class Outcome { won, lost, timedOut };

/// One fight: a field, and the rules by which it begins and ends. It draws nothing and knows no clock but its ticks.
class Battle {
public:
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;
    virtual ~Battle() = default;

    /// One tick of fighting; nothing once there is an outcome.
    void step();
    /// Plays the march and the whole fight at once.
    Outcome playOut();

    Field& field() { return _field; }
    const Field& field() const { return _field; }
    const std::optional<Outcome>& outcome() const { return _outcome; }
    /// A side's heroes, in the order in which they were given.
    std::vector<FighterId> heroes(Side side) const;
    /// Every fight has a limit, even one that shows no clock.
    int secondsLeft() const;
    int percentLeft() const;

protected:
    Battle(std::uint64_t seed, int seconds) : _field(seed), _lastTick(seconds * kTicksPerSecond) {}

    /// Runs after each tick of the field, with what happened in it.
    virtual void afterTick(std::span<const FighterId> fallen) = 0;
    virtual bool isWon() const = 0;
    virtual Outcome whenTimeIsUp() const = 0;

private:
    Field _field;
    int _lastTick;
    std::optional<Outcome> _outcome;
};

}  // namespace velmora::battlefield
