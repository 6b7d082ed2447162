/*
 * Runs jobs that announce their start and their finish as messages. A queue takes the first
 * waiting job, observes its finish and then calls next again, until nothing waits and the queue
 * sends its own finish.
 */
#include "core/excute.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "core/timeout.h"

namespace velmora {

void IExcute::excute() {
    if (_param.excuteCallback) _param.excuteCallback();
    send(MSG_EXCUTE, this);
}

void ExcuteTime::excute() {
    IExcute::excute();
    Timeout::setTimeout(
        *this, [this] { finish(); }, _milliseconds);
}

ExcuteCustom::ExcuteCustom(std::function<bool()> isFinishCallback, ExcuteParam param)
    : IExcute(std::move(param)), _isFinishCallback(std::move(isFinishCallback)) {
    if (!_isFinishCallback) throw Error("ExcuteCustom isFinishCallback must be a value");
}

void ExcuteCustom::excute() {
    IExcute::excute();
    _polling.restart();
    const auto poll = [this] {
        if (_isFinishCallback()) finish();
    };
    Timeout::createTimer(_polling, poll, 0);
}

// The test and an outside caller both end the job here, so the polling stops either way, before
// observers hear of it.
void ExcuteCustom::finish() {
    _polling.end();
    IExcute::finish();
}

void ExcuteQueue::push(std::shared_ptr<IExcute> job) {
    _waiting.push_back(std::move(job));
    // Stable, so jobs of equal priority keep the order in which they were pushed.
    std::ranges::stable_sort(_waiting, {}, &IExcute::getPriority);
    if (_autoStart) start();
}

void ExcuteQueue::start() {
    if (std::exchange(_started, true)) return;
    // After a stop the last job may still be running. Its finish will call next, so starting
    // another here would run two at once.
    if (!_current) next();
}

void ExcuteQueue::destroy() {
    stop();
    _waiting.clear();
}

void ExcuteQueue::next() {
    _current.reset();
    if (_waiting.empty()) {
        // Back to stopped, so that a later start gets past its check.
        stop();
        return finish();
    }
    if (!_started) return;

    // The local handle keeps a job alive that finishes inside its own start.
    const auto job = _current = _waiting.front();
    _waiting.erase(_waiting.begin());
    job->addObserver(*this, MSG_EXCUTE, [this](IExcute* started) { send(MSG_EXCUTE, started); }, {.count = 1});
    job->addObserver(*this, MSG_FINISH, [this] { next(); }, {.count = 1});
    job->excute();
}

}  // namespace velmora
