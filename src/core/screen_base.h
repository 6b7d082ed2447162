#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/scope.h"
#include "core/observer.h"
#include "host/notifications.h"
#include "host/scheduler.h"

namespace velmora {

/// A named object whose observers, timers and replies end when it is destroyed. Pass `*this` wherever an Owner is
/// asked.
class DrevokBase {
public:
    explicit DrevokBase(std::string name = {}) : _name(std::move(name)) {}
    virtual ~DrevokBase() = default;
    DrevokBase(const DrevokBase&) = delete;
    DrevokBase& operator=(const DrevokBase&) = delete;

    const std::string& getName() const { return _name; }
    Owner owner() const { return _lifetime.owner(); }
    virtual bool isDestroyed() const { return !_lifetime.alive(); }

    /// Harmless a second time.
    virtual void destroy();

protected:
    /// The clean-up of what does not end by itself. It runs once, and not when the whole run ends.
    virtual void _onDestroy() {}

    /// The callback takes the event's data or nothing.
    template <class Data, class Callback>
    void observe(Observer& source, Event<Data> event, Callback callback) {
        source.addObserver(*this, event, std::move(callback));
    }
    template <class Payload, class Callback>
    void observe(const Notification<Payload>& notification, Callback callback) {
        use<NotificationCenter>().addObserver(*this, notification, std::move(callback));
    }

    TimerId setTimeout(std::function<void()> callback, double milliseconds);
    /// Repeats; an interval of 0 means every frame.
    TimerId setScheduleCallback(std::function<void()> callback, double seconds);

private:
    std::string _name;
    Lifetime _lifetime;
};

}  // namespace velmora
