/*
 * Calls createCallback once a tick with positions 1 to count, then okCallback on a tick of its
 * own, so a count of 2 takes three ticks.
 */
#include "core/items_creater.h"

#include "core/timeout.h"

namespace velmora {

// start does nothing while _running is alive, so it is ended here.
ItemsCreater::ItemsCreater(ItemsCreaterParam param) : _param(std::move(param)) { _running.end(); }

void ItemsCreater::reset() {
    _runCount.reset();
    _created = 0;
    _finished = false;
}

void ItemsCreater::start() {
    if (_running.alive() || _finished) return;
    _running.restart();
    Timeout::createTimer(
        _running, [this] { tick(); }, _param.speed * 1000);
}

// Each callback is called through a copy, since it may destroy this object.
void ItemsCreater::tick() {
    if (!_runCount) _runCount = _param.count;
    const auto finishWith = [this](std::function<void()> callback) {
        _finished = true;
        stop();
        if (callback) callback();
    };
    if (_created >= *_runCount) return finishWith(_param.okCallback);

    ++_created;
    const auto create = _param.createCallback;
    // Taken before the call, so that the handler can tell whether the callback destroyed this
    // object before it threw.
    const Owner alive = _alive;
    try {
        if (create) create(_created);
    } catch (...) {
        if (alive.alive()) finishWith(_param.errorCallback);
        throw;  // For the host to report.
    }
}

}  // namespace velmora
