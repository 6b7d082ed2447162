#include "core/countdown.h"

#include "core/time_format.h"
#include "core/timeout.h"

namespace velmora {

Countdown::Countdown(double time, CountdownParam param)
    : _param(std::move(param)), _period(time), _remaining(time), _remainingRuns(_param.count) {
    stop();
}

void Countdown::setTime(double seconds) {
    if (seconds != _period) _period = _remaining = seconds;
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
    Timeout::createTimer(
        _running, [this] { step(); }, _param.speed * 1000);
}

// Each callback is called through a copy, since it may destroy this object.
void Countdown::step() {
    _remaining -= _param.speed;
    if (_param.ttfTime) _param.ttfTime->setText(getFormatTime());

    const Owner run = _running;
    if (const auto tick = _param.tickCallback) tick(_remaining);
    if (!run.alive() || _remaining > 0) return;

    if (--_remainingRuns > 0) {
        _remaining = _period;
        return;
    }
    stop();
    if (const auto finish = _param.finishCallback) finish();
}

}  // namespace velmora
