#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/lifetime.h"
#include "base/notification.h"

namespace velmora {

/// Carries messages between the game and the native side. A post runs its observers at once, oldest first;
/// they may post, add and remove in their turn.
class NotificationCenter {
public:
    /// The callback takes the payload, or nothing.
    template <class Payload, class Callback>
    void addObserver(Owner owner, const Notification<Payload>& notification, Callback callback) {
        add(std::move(owner), notification.name, [callback]([[maybe_unused]] const void* payload) mutable {
            if constexpr (std::is_invocable_v<Callback>) {
                callback();
            } else {
                callback(*static_cast<const Payload*>(payload));
            }
        });
    }

    template <class Payload>
    void removeObserver(const Owner& owner, const Notification<Payload>& notification) {
        remove(owner, notification.name);
    }

    void post(const Notification<>& notification) { deliver(notification.name, nullptr); }

    template <class Payload>
    void post(const Notification<Payload>& notification, const std::type_identity_t<Payload>& payload) {
        deliver(notification.name, &payload);
    }

private:
    struct Entry {
        Owner owner;
        std::string_view name;
        std::function<void(const void*)> callback;
    };

    void add(Owner owner, std::string_view name, std::function<void(const void*)> callback);
    void remove(const Owner& owner, std::string_view name);
    void deliver(std::string_view name, const void* payload);

    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace velmora
