#pragma once

#include <functional>
#include <string>

#include "base/lifetime.h"
#include "host/scene/label.h"

namespace velmora {

struct CountdownParam {
    /// How many times the period runs.
    int count = 1;
    /// Seconds between two steps, and what one step takes off.
    double speed = 1;
    /// Shows the time left after every step.
    Handle<Label> ttfTime;
    std::function<void(double remaining)> tickCallback;
    std::function<void()> finishCallback;
    /// TimeFormatUtil::formatDHMS when empty.
    std::function<std::string(double remaining)> timeFormatCallback;
};

/// Counts seconds down to a moment of the server clock, in steps of real seconds: neither a pause nor the battle's
/// speed-up moves it, and after a stall its next step shows the time that is really left. It stops when it goes, and
/// its callbacks may destroy it.
class Countdown {
public:
    explicit Countdown(double time = 0, CountdownParam param = {});
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    /// The same period again does not reset the time left.
    void setTime(double seconds);
    /// The same count again does not reset the runs left.
    void setCount(int count);
    std::string getFormatTime() const;

    void start();
    void stop() { _running.end(); }

private:
    void step();
    /// The time left now, in whole steps.
    double remainingNow() const;

    CountdownParam _param;
    double _period;
    double _remaining;
    /// Server milliseconds; set while it runs.
    std::int64_t _endsAt = 0;
    int _remainingRuns;
    Lifetime _running;
};

}  // namespace velmora
