/*
 * Pictures are rendered ahead of need on background threads and collected later by key. Under one
 * lock a key moves from the queue to the list of those being made, then to the finished ones,
 * where a caller takes it. One condition wakes both the threads waiting for jobs and the callers
 * waiting in `take`.
 */
#include "host/gfx/foresight.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace velmora {

// `hardware_concurrency` may be 0 when unknown, and `most` may be 0 too; there is still one
// thread. Sixteen cores with `most` at 4 give four.
Foresight::Foresight(unsigned most, void (*atEnd)()) : _atEnd(atEnd) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u));
    for (unsigned i = 0; i < threads; ++i) {
        _threads.emplace_back([this](const std::stop_token& stop) { serve(stop); });
    }
}

Foresight::~Foresight() {
    for (std::jthread& thread : _threads) thread.request_stop();
    _changed.notify_all();
}

// A key dropped while being made is only unmarked: the job under way then delivers its picture,
// and the new `render` is not used.
void Foresight::add(const TextureKey& key, Render render, bool plain) {
    {
        const std::scoped_lock hold(_lock);
        if (const auto dropped = std::ranges::find(_dropped, key); dropped != _dropped.end()) {
            _dropped.erase(dropped);
            return;
        }
        if (knows(key)) return;
        _queue.push_back({key, std::move(render), plain});
    }
    // All are woken, as a single wake might reach a caller in `take` instead of a thread that can
    // serve the job.
    _changed.notify_all();
}

// The caller must hold `_lock`.
bool Foresight::knows(const TextureKey& key) const {
    const bool making = std::ranges::find(_making, key) != _making.end();
    return (making && std::ranges::find(_dropped, key) == _dropped.end()) ||
           std::ranges::any_of(_queue, [&](const Job& job) { return job.key == key; }) ||
           std::ranges::any_of(_finished, [&](const Picture& done) { return done.key == key; });
}

void Foresight::drop() {
    const std::scoped_lock hold(_lock);
    _queue.clear();
    _finished.clear();
    // Jobs under way cannot be called back, so their keys are marked and `serve` discards what
    // they make.
    _dropped = _making;
}

bool Foresight::has(const TextureKey& key) {
    const std::scoped_lock hold(_lock);
    return knows(key);
}

bool Foresight::idle() {
    const std::scoped_lock hold(_lock);
    return _queue.empty() && _making.empty() && _finished.empty();
}

std::vector<Foresight::Picture> Foresight::takeFinished() {
    const std::scoped_lock hold(_lock);
    return std::exchange(_finished, {});
}

std::vector<Foresight::Picture> Foresight::takeFinished(const std::function<bool(const Picture&)>& taken) {
    const std::scoped_lock hold(_lock);
    std::vector<Picture> picked;
    std::vector<Picture> left;
    for (Picture& picture : _finished) (taken(picture) ? picked : left).push_back(std::move(picture));
    _finished = std::move(left);
    return picked;
}

bool Foresight::hasFinished(const std::function<bool(const Picture&)>& taken) {
    const std::scoped_lock hold(_lock);
    return std::ranges::any_of(_finished, taken);
}

// Results line up with `keys`. With A queued, B being made and C finished, A is unqueued and comes
// back empty, B is waited for, and C is handed over at once. A failed or dropped job also gives an
// empty entry.
std::vector<std::optional<TexturePixels>> Foresight::take(std::span<const TextureKey> keys) {
    std::unique_lock hold(_lock);
    std::erase_if(_queue, [&](const Job& job) { return std::ranges::find(keys, job.key) != keys.end(); });
    std::vector<std::optional<TexturePixels>> taken(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        _changed.wait(hold, [&] { return std::ranges::find(_making, keys[i]) == _making.end(); });
        const auto done = std::ranges::find(_finished, keys[i], &Picture::key);
        if (done == _finished.end()) continue;
        taken[i].emplace(std::move(done->pixels));
        _finished.erase(done);
    }
    return taken;
}

void Foresight::serve(const std::stop_token& stop) {
    std::unique_lock hold(_lock);
    // After a stop request the wait still returns the predicate's answer, so a thread leaves only
    // once the queue is empty.
    while (_changed.wait(hold, stop, [this] { return !_queue.empty(); })) {
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _making.push_back(job.key);
        hold.unlock();
        std::optional<TexturePixels> pixels;
        try {
            pixels.emplace(job.render(job.key.width, job.key.height), job.key.whole, job.plain);
        } catch (const std::exception&) {
            // Made again when a frame wants it, which reports the fault.
        }
        // Leaving `_making` and joining `_finished` happen under one hold, so that `take` never
        // finds the key in neither list while its picture is on the way.
        hold.lock();
        _making.erase(std::ranges::find(_making, job.key));
        if (const auto dropped = std::ranges::find(_dropped, job.key); dropped != _dropped.end()) {
            _dropped.erase(dropped);
        } else if (pixels) {
            _finished.push_back({job.key, std::move(*pixels)});
        }
        _changed.notify_all();
    }
    // `_atEnd` runs on each thread as it ends, without the lock.
    hold.unlock();
    if (_atEnd) _atEnd();
}

}  // namespace velmora
