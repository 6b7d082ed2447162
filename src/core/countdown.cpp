#include "core/countdown.h"

#include <cmath>

#include "base/scope.h"
#include "core/server_time.h"
#include "core/time_format.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

std::int64_t serverMillis() { return use<ServerTime>().serverNowTimeMS(); }

std::int64_t millisOf(double seconds) { return std::llround(seconds * 1000); }

}  // namespace

Countdown::Countdown(double time, CountdownParam param)
    : _param(std::move(param)), _period(time), _remaining(time), _remainingRuns(_param.count) {
    stop();
}

void Countdown::setTime(double seconds) {
    if (seconds == _period) return;
    _period = _remaining = seconds;
    _endsAt = serverMillis() + millisOf(seconds);
}

void Countdown::setCount(int count) {
    if (count != _param.count) _param.count = _remainingRuns = count;
}

std::string Countdown::getFormatTime() const {
    if (_param.timeFormatCallback) return _param.timeFormatCallback(_remaining);
    return TimeFormatUtil::formatDHMS(static_cast<std::int64_t>(_remaining));
}

void Countdown::start() {
    if (_running.alive()) return;
    _running.restart();
    _endsAt = serverMillis() + millisOf(_remaining);
    use<Scheduler>().everyOnWall(_running, _param.speed, [this] { step(); });
}

// A beat comes a frame early or late, so the time left is rounded to whole steps.
double Countdown::remainingNow() const {
    const double steps = std::round(static_cast<double>(_endsAt - serverMillis()) / 1000 / _param.speed);
    return steps * _param.speed;
}

// Each callback is called through a copy, since it may destroy this object.
void Countdown::step() {
    _remaining = remainingNow();
    if (_param.ttfTime) _param.ttfTime->setText(getFormatTime());

    const Owner run = _running;
    if (const auto tick = _param.tickCallback) tick(_remaining);
    if (!run.alive() || _remaining > 0) return;

    if (--_remainingRuns > 0) {
        _endsAt += millisOf(_period);
        _remaining = _period;
        return;
    }
    stop();
    if (const auto finish = _param.finishCallback) finish();
}

}  // namespace velmora
