#include "host/gfx/foresight.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace velmora {

Foresight::Foresight(void (*atEnd)()) : _atEnd(atEnd), _thread([this](const std::stop_token& stop) { serve(stop); }) {}

Foresight::~Foresight() {
    _thread.request_stop();
    _changed.notify_all();
}

void Foresight::add(const TextureKey& key, Render render, bool plain) {
    {
        const std::scoped_lock hold(_lock);
        if (knows(key)) return;
        _queue.push_back({key, std::move(render), plain});
    }
    _changed.notify_all();
}

bool Foresight::knows(const TextureKey& key) const {
    return _making == key || std::ranges::any_of(_queue, [&](const Job& job) { return job.key == key; }) ||
           std::ranges::any_of(_finished, [&](const Picture& done) { return done.key == key; });
}

bool Foresight::has(const TextureKey& key) {
    const std::scoped_lock hold(_lock);
    return knows(key);
}

std::vector<Foresight::Picture> Foresight::takeFinished() {
    const std::scoped_lock hold(_lock);
    return std::exchange(_finished, {});
}

std::optional<TexturePixels> Foresight::take(const TextureKey& key) {
    std::unique_lock hold(_lock);
    std::erase_if(_queue, [&](const Job& job) { return job.key == key; });
    _changed.wait(hold, [&] { return _making != key; });
    const auto done = std::ranges::find(_finished, key, &Picture::key);
    if (done == _finished.end()) return std::nullopt;
    TexturePixels pixels = std::move(done->pixels);
    _finished.erase(done);
    return pixels;
}

void Foresight::serve(const std::stop_token& stop) {
    std::unique_lock hold(_lock);
    while (_changed.wait(hold, stop, [this] { return !_queue.empty(); })) {
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _making = job.key;
        hold.unlock();
        std::optional<TexturePixels> pixels;
        try {
            pixels.emplace(job.render(job.key.width, job.key.height), job.key.whole, job.plain);
        } catch (const std::exception&) {
            // Made again when a frame wants it, which reports the fault.
        }
        hold.lock();
        _making.reset();
        if (pixels) _finished.push_back({job.key, std::move(*pixels)});
        _changed.notify_all();
    }
    hold.unlock();
    if (_atEnd) _atEnd();
}

}  // namespace velmora
