#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/lifetime.h"

namespace velmora {

/// The name of an event and the type of what it carries:
///
///     inline constexpr Event<PropEvent> update_prop{"update_prop"};
template <class Data = void>
struct Event {
    std::string_view type = "default";
};

/// What the models send when one value changes.
template <class T>
struct ValueChange {
    T oldValue{};
    T newValue{};
};

struct ListenerOptions {
    /// While a listener with this key waits for the event, another with the same key is not added.
    std::string key;
    /// The listener goes after this many deliveries.
    std::optional<int> count;
};

/// The event dispatcher. A send calls the listeners that were there when it began, newest first, before it returns.
/// A listener may add or remove listeners, send again, or destroy the dispatcher.
class Observer {
public:
    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    virtual ~Observer() { clear(); }

    /// The callback takes the event's data or nothing, and is dropped when its owner ends.
    template <class Data, class Callback>
    void addObserver(Owner owner, Event<Data> event, Callback callback, ListenerOptions options = {}) {
        add(owner, event.type, typeid(Data), std::move(options), [callback](const void* data) mutable {
            if constexpr (std::is_invocable_v<Callback&>) {
                (void)data;
                callback();
            } else {
                callback(*static_cast<const Data*>(data));
            }
        });
    }

    /// Removes the oldest listener of that owner.
    template <class Data>
    void removeObserver(Owner owner, Event<Data> event) {
        removeFirst(event.type, &owner, {});
    }
    template <class Data>
    void removeObserver(std::string_view key, Event<Data> event) {
        removeFirst(event.type, nullptr, key);
    }
    template <class Data>
    void removeObserverWithType(Event<Data> event) {
        removeAll(event.type);
    }

    void send(Event<> event) { deliver(event.type, typeid(void), nullptr); }
    template <class Data>
    void send(Event<Data> event, const std::type_identity_t<Data>& data) {
        deliver(event.type, typeid(Data), &data);
    }

    /// Drops every listener but those of the named types.
    void clear(std::initializer_list<std::string_view> excepts = {});

    /// For callbacks that last as long as this object.
    Owner owner() const { return _alive.owner(); }

private:
    struct Listener;
    using Call = std::function<void(const void*)>;

    void add(Owner owner, std::string_view type, const std::type_info& data, ListenerOptions options, Call call);
    void removeFirst(std::string_view type, const Owner* owner, std::string_view key);
    void removeAll(std::string_view type);
    void deliver(std::string_view type, const std::type_info& dataType, const void* data);
    void sweep();

    std::vector<std::shared_ptr<Listener>> _listeners;
    Lifetime _alive;
};

/// Carries events between screens. It is cleared whenever the login screen is entered.
Observer& globalDispatcher();

}  // namespace velmora
