#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/types.h"
#include "core/observer.h"
#include "rules/constants.h"

namespace velmora {

using RefreshFunc = void (*)();

/// The tick that runs once a second from login to logout: it polls the server, runs the CountdownRegistry and
/// regenerates energy. It counts the device's seconds, never ticks, so a late tick catches up.
class GameClock : public Observer {
public:
    /// The energy, or the wait for its next point, has changed.
    static constexpr Event<> energy_display_changed{"energy_display_changed"};

    GameClock();

    /// Starts from the player record's `server_time`, `energy`, `energy_time` and `next_time`, and sets ServerTime.
    void start();
    /// Also empties the CountdownRegistry.
    void stop();

    /// Seconds in the server's local time: modulo a day, the time of the server's day.
    std::int64_t Server_Time() const { return _serverTime; }
    /// Until the next point of energy; 0 while nothing regenerates.
    std::int64_t secondsToNextEnergy() const { return _nextPointIn.value_or(0); }
    /// Until the energy is full.
    std::int64_t Energy_Remain_Seconds() const;

    /// Adds energy or takes it away. A change that would leave less than none is refused.
    void EnergyChange(Amount change);
    /// Raises the player by the levels that a reply says were gained, each with its energy. A reply can't raise the
    /// player past the level that it names nor past the last level of the tables. Gives the levels it gained.
    int GainLevels(int levels, int levelNamed);
    /// Takes the energy of a reply, with the server's time and that of the last point, when the running period began.
    void SetUserEnergy(Amount energy, EpochSeconds serverTime, EpochSeconds energyTime);

    /// A screen's refresh that a poll's reply may ask for, for as long as the screen lasts.
    void addCareRefreshFunc(Owner screen, RefreshFunc refresh);
    /// Calls, in their order, those of the wanted refreshes that an open screen has asked for.
    void runCareRefreshFuncs(const std::vector<RefreshFunc>& wanted);

private:
    struct CaredRefresh {
        Owner screen;
        RefreshFunc refresh;
    };

    void UpdateEnergyTime();
    void pollWhenDue();
    void advanceTo(EpochSeconds now);
    void regenerate(std::int64_t elapsed);
    void followEnergy();
    void beginPeriod(std::int64_t secondsLeft);

    Lifetime _running;
    std::int64_t _serverTime = 0;
    /// The device's time up to which everything has been advanced.
    EpochSeconds _currentTime;
    /// The device's time at the last tick; 0 before the first.
    EpochSeconds _lastTime = 0;
    int _keepStepBegin = 0;
    int _keepStepTime = 0;
    bool _pollUnanswered = false;
    /// After a sleep of the device: as soon as the line is free.
    bool _pollSoon = false;
    /// Counted from `_currentTime`.
    std::optional<std::int64_t> _nextPointIn;
    std::vector<CaredRefresh> _careRefreshFuncs;
};

}  // namespace velmora
