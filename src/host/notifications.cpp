/*
 * Keeps a list of named observers and calls the matching ones on each post. Removal only blanks an
 * entry's owner, and the next add sweeps out entries whose owner is gone.
 */
#include "host/notifications.h"

#include "host/errors.h"

namespace velmora {

void NotificationCenter::add(Owner owner, std::string_view name, std::function<void(const void*)> callback) {
    std::erase_if(_entries, [](const auto& entry) { return !entry->owner.alive(); });
    _entries.push_back(std::make_shared<Entry>(Entry{std::move(owner), name, std::move(callback)}));
}

void NotificationCenter::remove(const Owner& owner, std::string_view name) {
    for (const auto& entry : _entries) {
        if (entry->name == name && entry->owner.sameAs(owner)) entry->owner = {};
    }
}

void NotificationCenter::deliver(std::string_view name, const void* payload) {
    // Callbacks may change `_entries`, so the matches are copied first. Sharing the entries lets a
    // removal made meanwhile still take effect, while observers added meanwhile miss this post.
    std::vector<std::shared_ptr<Entry>> observers;
    for (const auto& entry : _entries) {
        if (entry->name == name) observers.push_back(entry);
    }
    for (const auto& entry : observers) {
        if (entry->owner.alive()) guarded([&] { entry->callback(payload); });
    }
}

}  // namespace velmora
