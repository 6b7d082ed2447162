#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "host/gfx/texture_cache.h"

namespace velmora {

/// Rasterises, one at a time on a thread of its own, the pictures that later frames are known to want, such as the
/// next frames of an animation, so that no frame stalls on them.
class Foresight {
public:
    using Render = std::function<Bitmap(int width, int height)>;
    struct Picture {
        TextureKey key;
        TexturePixels pixels;
    };

    /// The thread runs `atEnd`, when given, as it ends (see Workers).
    explicit Foresight(void (*atEnd)() = nullptr);
    ~Foresight();
    Foresight(const Foresight&) = delete;
    Foresight& operator=(const Foresight&) = delete;

    /// Nothing when that picture is on its way already. The key's size is the one rendered. With `plain`, the pixels
    /// come in the form in which the canvas lays them itself (see TexturePixels).
    void add(const TextureKey& key, Render render, bool plain = false);
    /// The pictures finished since the last call. One that could not be made is left out, for its frame to report.
    std::vector<Picture> takeFinished();
    /// Waits for that picture if it is being made, and answers it; one not started yet is dropped. None when it was
    /// never asked for or could not be made.
    std::optional<TexturePixels> take(const TextureKey& key);
    /// Whether that picture is on its way or finished.
    bool has(const TextureKey& key);

private:
    struct Job {
        TextureKey key;
        Render render;
        bool plain = false;
    };

    /// Whether that picture is queued, being made or finished. Needs the lock.
    bool knows(const TextureKey& key) const;
    void serve(const std::stop_token& stop);

    std::mutex _lock;
    std::condition_variable_any _changed;
    std::deque<Job> _queue;
    std::optional<TextureKey> _making;
    std::vector<Picture> _finished;
    void (*_atEnd)();
    /// Last, so that it stops before the rest goes.
    std::jthread _thread;
};

}  // namespace velmora
