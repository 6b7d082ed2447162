#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "host/gfx/texture_cache.h"

namespace velmora {

/// Rasterises, on threads of its own, the pictures that later frames are known to want, such as the next frames of an
/// animation, so that no frame stalls on them. It may make a few side by side, on as many threads as it is given.
class Foresight {
public:
    using Render = std::function<Bitmap(int width, int height)>;
    struct Picture {
        TextureKey key;
        TexturePixels pixels;
    };

    /// As many threads as the processor runs at once, up to `most`; each runs `atEnd`, when given, as it ends (see
    /// Workers).
    explicit Foresight(unsigned most, void (*atEnd)() = nullptr);
    ~Foresight();
    Foresight(const Foresight&) = delete;
    Foresight& operator=(const Foresight&) = delete;

    /// Nothing when that picture is on its way already. The key's size is the one rendered. With `plain`, the pixels
    /// come in the form in which the canvas lays them itself (see TexturePixels).
    void add(const TextureKey& key, Render render, bool plain = false);
    /// The pictures finished since the last call. One that could not be made is left out, for its frame to report.
    std::vector<Picture> takeFinished();
    /// Of those, the ones that `taken` picks, in the order in which they were finished; the rest stay finished, for a
    /// later call or for `take`.
    std::vector<Picture> takeFinished(const std::function<bool(const Picture&)>& taken);
    /// Whether `taken` would pick any of the pictures finished and not yet taken.
    bool hasFinished(const std::function<bool(const Picture&)>& taken);
    /// Waits for those pictures that are being made, and answers them in the keys' order; those not started yet are
    /// dropped first, so that none is started while the others are waited for. None for one that was never asked
    /// for, was dropped or could not be made.
    std::vector<std::optional<TexturePixels>> take(std::span<const TextureKey> keys);
    /// Whether that picture is on its way or finished.
    bool has(const TextureKey& key);
    /// Whether no picture is queued, being made, or finished and not yet taken.
    bool idle();
    /// Lets go of the pictures finished and not yet taken, and of those not started; those being made are let go as
    /// they finish, unless they are asked for again meanwhile.
    void drop();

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
    std::vector<TextureKey> _making;
    /// Of those being made, the ones to let go as they finish.
    std::vector<TextureKey> _dropped;
    std::vector<Picture> _finished;
    void (*_atEnd)();
    /// Last, so that they stop before the rest goes.
    std::vector<std::jthread> _threads;
};

}  // namespace velmora
