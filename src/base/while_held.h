#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace velmora {

/// One object for the process while anyone holds it: made by the first holder, from that holder's arguments, and gone
/// with the last. What a test program's tests share is kept so; the game holds none of it.
template <class T>
class SharedWhileHeld {
public:
    template <class... Arguments>
    std::shared_ptr<T> hold(Arguments&&... arguments) {
        const std::scoped_lock lock(_lock);
        std::shared_ptr<T> held = _held.lock();
        if (!held) {
            held = std::make_shared<T>(std::forward<Arguments>(arguments)...);
            _held = held;
        }
        return held;
    }

    /// The object while someone holds it, else none.
    std::shared_ptr<T> held() const {
        const std::scoped_lock lock(_lock);
        return _held.lock();
    }

private:
    mutable std::mutex _lock;
    std::weak_ptr<T> _held;
};

}  // namespace velmora
