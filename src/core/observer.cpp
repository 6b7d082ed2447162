/*
 * Keeps listeners in the order they were added and delivers events to them from the newest back.
 * Removal sets a flag on the shared listener, which a delivery under way also sees; the entry
 * itself is erased later by `sweep`. Listeners whose owner has ended are treated as removed.
 */
#include "core/observer.h"

#include <algorithm>

#include "base/error.h"
#include "base/scope.h"

namespace velmora {

struct Observer::Listener {
    Owner owner;
    // Not a copy, so the event's name must outlive the listener.
    std::string_view type;
    const std::type_info* dataType;
    ListenerOptions options;
    Call call;
    bool removed = false;

    bool live() const { return !removed && owner.alive(); }
    bool waitsFor(std::string_view event) const { return type == event && live(); }
};

void Observer::add(Owner owner, std::string_view type, const std::type_info& data, ListenerOptions options, Call call) {
    sweep();
    // Twins are found whatever their owner. A listener that has used up its count is no longer
    // one, so its callback may add it again under the same key.
    const auto isTwin = [&](const auto& other) { return other->waitsFor(type) && other->options.key == options.key; };
    if (!options.key.empty() && std::ranges::any_of(_listeners, isTwin)) return;
    _listeners.push_back(std::make_shared<Listener>(Listener{owner, type, &data, std::move(options), std::move(call)}));
}

void Observer::removeFirst(std::string_view type, const Owner* owner, std::string_view key) {
    const auto found = std::ranges::find_if(_listeners, [&](const auto& listener) {
        return listener->waitsFor(type) && (owner ? listener->owner.sameAs(*owner) : listener->options.key == key);
    });
    if (found != _listeners.end()) (*found)->removed = true;
}

void Observer::removeAll(std::string_view type) {
    for (const auto& listener : _listeners) {
        if (listener->type == type) listener->removed = true;
    }
}

void Observer::clear(std::initializer_list<std::string_view> excepts) {
    for (const auto& listener : _listeners) {
        // The flag is needed besides the sweep: a delivery under way holds its own pointers and
        // would still call the erased listeners.
        if (std::ranges::find(excepts, listener->type) == excepts.end()) listener->removed = true;
    }
    sweep();
}

void Observer::deliver(std::string_view type, const std::type_info& dataType, const void* data) {
    std::vector<std::shared_ptr<Listener>> newestFirst;
    std::copy_if(_listeners.rbegin(), _listeners.rend(), std::back_inserter(newestFirst),
                 [type](const auto& listener) { return listener->waitsFor(type); });

    // From here on `this` may be gone.
    for (const auto& listener : newestFirst) {
        if (!listener->live()) continue;
        if (*listener->dataType != dataType) throw Error("two different events are named " + std::string(type));
        // Counted before the call, so that a listener sending the same event again is not called
        // beyond its count. A count of 2 goes to 1, then to 0, and the second delivery is the
        // last.
        if (auto& count = listener->options.count; count && --*count <= 0) listener->removed = true;
        listener->call(data);
    }
}

void Observer::sweep() {
    std::erase_if(_listeners, [](const auto& listener) { return !listener->live(); });
}

Observer& globalDispatcher() {
    struct GlobalDispatcher : Observer {};
    return use<GlobalDispatcher>();
}

}  // namespace velmora
