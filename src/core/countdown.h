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

/// Counts seconds down in fixed steps of the scheduler. It stops when it goes, and its callbacks may destroy it.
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

    CountdownParam _param;
    double _period;
    double _remaining;
    int _remainingRuns;
    Lifetime _running;
};

}  // namespace velmora
