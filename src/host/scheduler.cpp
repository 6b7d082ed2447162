#include "host/scheduler.h"

#include <algorithm>

#include "host/errors.h"

namespace velmora {
namespace {

// Sixty frames of a sixtieth must make a second in spite of rounding.
constexpr double kSlack = 1e-4;

}  // namespace

TimerId Scheduler::after(Owner owner, double seconds, std::function<void()> callback) {
    return start(std::move(owner), seconds, false, [callback = std::move(callback)](float) { callback(); });
}

TimerId Scheduler::every(Owner owner, double seconds, std::function<void()> callback) {
    return start(std::move(owner), seconds, true, [callback = std::move(callback)](float) { callback(); });
}

TimerId Scheduler::eachFrame(Owner owner, std::function<void(float)> callback) {
    return start(std::move(owner), 0, true, std::move(callback));
}

TimerId Scheduler::everyOnWall(Owner owner, double seconds, std::function<void()> callback) {
    return start(
        std::move(owner), seconds, true, [callback = std::move(callback)](float) { callback(); }, true);
}

TimerId Scheduler::start(Owner owner, double interval, bool repeats, std::function<void(float)> callback, bool onWall) {
    const TimerId id{++_started};
    _timers.push_back(
        std::make_unique<Timer>(Timer{id, std::move(owner), interval, interval, repeats, std::move(callback), onWall}));
    return id;
}

void Scheduler::cancel(TimerId id) {
    for (const auto& timer : _timers) {
        if (timer->id == id) timer->owner = {};
    }
}

bool Scheduler::isRunning(TimerId id) const {
    return std::ranges::any_of(_timers, [id](const auto& timer) { return timer->id == id && timer->owner.alive(); });
}

void Scheduler::tick(float realSeconds) {
    const float gameSeconds = realSeconds * _timeScale;
    // By index, and only up to the present end: callbacks append to the list.
    for (std::size_t i = 0, count = _timers.size(); i < count; ++i) {
        Timer& timer = *_timers[i];
        if (!timer.owner.alive() || (_paused && !timer.onWall)) continue;
        const float seconds = timer.onWall ? realSeconds : gameSeconds;
        timer.remaining -= seconds;
        if (timer.remaining > kSlack) continue;

        // The overshoot is carried so that a repeating timer does not drift, but missed beats are not made up.
        timer.remaining += timer.interval;
        if (timer.remaining <= 0) timer.remaining = timer.interval;
        if (!timer.repeats) timer.owner = {};
        guarded([&] { timer.callback(seconds); });
    }

    // Freed only once the list is whole again, as what a callback captured may cancel timers when it goes.
    std::vector<std::unique_ptr<Timer>> ended;
    for (auto& timer : _timers) {
        if (!timer->owner.alive()) ended.push_back(std::move(timer));
    }
    std::erase(_timers, nullptr);
}

}  // namespace velmora
