#include "base/scope.h"

#include <atomic>
#include <string>

#include "base/error.h"

namespace velmora {
namespace {

// The one piece of ambient state: routes are plain function pointers, so they carry no context of their own.
thread_local Scope* innermost = nullptr;

}  // namespace

Scope::Scope() : _outer(std::exchange(innermost, this)) {}

Scope::~Scope() {
    _lifetime.end();
    // A destructor may make or use other objects, so the list is walked as it changes.
    while (!_objects.empty()) {
        auto [slot, object] = std::move(_objects.back());
        _objects.pop_back();
        object.reset();
        _slots[slot] = nullptr;
    }
    innermost = _outer;
}

Scope& Scope::current() {
    if (!innermost) throw Error("no scope is open on this thread");
    return *innermost;
}

void Scope::throwNotProvided(const std::type_info& type) {
    throw Error(std::string("nothing provides ") + type.name());
}

std::size_t Scope::newSlot() {
    static std::atomic<std::size_t> count = 0;
    return count++;
}

void Scope::add(std::size_t slot, std::shared_ptr<void> object) {
    if (slot >= _slots.size()) _slots.resize(slot + 1);
    if (_slots[slot]) throw Error("an object of this type is already provided");
    _slots[slot] = object.get();
    _objects.emplace_back(slot, std::move(object));
}

void* Scope::lookUp(std::size_t slot) const {
    if (slot < _slots.size() && _slots[slot]) return _slots[slot];
    return _outer ? _outer->lookUp(slot) : nullptr;
}

}  // namespace velmora
