#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace velmora {

/// Names one timer; the default names none.
enum class TimerId : std::uint64_t {};

/// Game time: it follows the time scale and stands still in a pause. A timer fires at most once a frame, never in
/// the frame that started it, and ends with its owner.
class Scheduler {
public:
    TimerId after(Owner owner, double seconds, std::function<void()> callback);
    TimerId every(Owner owner, double seconds, std::function<void()> callback);
    /// The callback gets the frame's seconds of game time.
    TimerId eachFrame(Owner owner, std::function<void(float)> callback);
    /// Real seconds: it runs on in a pause and keeps the wall's pace at any time scale. For what shows a clock, which
    /// reads the time itself at each beat, since a stalled frame's seconds are capped.
    TimerId everyOnWall(Owner owner, double seconds, std::function<void()> callback);
    /// Harmless for a timer that has ended.
    void cancel(TimerId id);
    bool isRunning(TimerId id) const;

    float timeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }

    void tick(float realSeconds);

private:
    struct Timer {
        TimerId id;
        Owner owner;
        double interval;
        double remaining;
        bool repeats;
        std::function<void(float)> callback;
        bool onWall = false;
    };

    TimerId start(Owner owner, double interval, bool repeats, std::function<void(float)> callback, bool onWall = false);

    std::vector<std::unique_ptr<Timer>> _timers;
    std::uint64_t _started = 0;
    float _timeScale = 1;
    bool _paused = false;
};

}  // namespace velmora
