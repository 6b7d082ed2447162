#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/lifetime.h"

namespace velmora {

/// Owns one object of each type, and destroys them in the reverse order of their making.
///
/// Scopes nest like stack frames, for each thread. The outer one holds the device (window, fonts, saved settings);
/// the inner one holds a run of the game, so a restart or a test simply gets a new inner scope.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// The innermost scope of this thread. Throws when there is none.
    static Scope& current();

    /// Makes the object that `use<T>()` answers with here and in inner scopes; `Impl` may derive from `T`.
    template <class T, class Impl = T, class... Args>
    Impl& provide(Args&&... args) {
        auto object = std::make_shared<Impl>(std::forward<Args>(args)...);
        Impl& made = *object;
        add(slotOf<T>(), std::shared_ptr<T>(std::move(object)));
        return made;
    }

    /// As `provide`, for an object that someone else owns and that outlives this scope.
    template <class T>
    void lend(T& object) {
        add(slotOf<T>(), std::shared_ptr<void>(std::shared_ptr<void>(), &object));
    }

    /// The object of this scope or an outer one; null when there is none yet.
    template <class T>
    T* find() const {
        return static_cast<T*>(lookUp(slotOf<T>()));
    }

    /// For callbacks that last as long as the scope.
    Owner owner() const { return _lifetime.owner(); }

    [[noreturn]] static void throwNotProvided(const std::type_info& type);

private:
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = newSlot();
        return slot;
    }
    static std::size_t newSlot();
    void add(std::size_t slot, std::shared_ptr<void> object);
    void* lookUp(std::size_t slot) const;

    Scope* _outer;
    Lifetime _lifetime;
    std::vector<void*> _slots;
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> _objects;
};

/// The one T of the current run: the one provided, else a new one, made now.
template <class T>
T& use() {
    Scope& scope = Scope::current();
    if (T* found = scope.find<T>()) return *found;
    if constexpr (std::is_default_constructible_v<T>) {
        return scope.provide<T>();
    } else {
        Scope::throwNotProvided(typeid(T));
    }
}

/// The owner of callbacks that last for the whole run.
inline Owner wholeRun() { return Scope::current().owner(); }

}  // namespace velmora
