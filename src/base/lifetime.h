#pragma once

#include <concepts>
#include <memory>

namespace velmora {

/// Whom a timer, observer or reply callback belongs to. The callback is dropped once its owner has ended.
/// Made implicitly from a Lifetime, or from anything with an `owner()`: a node, a screen, a model.
class Owner {
public:
    /// An owner that has already ended.
    Owner() = default;

    template <class T>
    requires requires(const T& object) {
        { object.owner() } -> std::same_as<Owner>;
    }
    Owner(const T& object) : Owner(object.owner()) {}

    bool alive() const { return !_token.expired(); }
    /// Whether both stand for the same stretch of the same Lifetime.
    bool sameAs(const Owner& other) const {
        return !_token.owner_before(other._token) && !other._token.owner_before(_token);
    }

private:
    friend class Lifetime;
    explicit Owner(const std::shared_ptr<char>& token) : _token(token) {}

    std::weak_ptr<char> _token;
};

/// A stretch of time that callbacks are tied to. It ends with its holder at the latest.
/// A Lifetime member is also how one timer is cancelled: pass it as the owner, and `restart()` it.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    Lifetime(Lifetime&&) = default;
    Lifetime& operator=(Lifetime&&) = default;

    Owner owner() const { return Owner(_token); }
    bool alive() const { return _token != nullptr; }
    /// Drops every callback tied to it, and all that are tied to it later.
    void end() { _token.reset(); }
    /// Drops every callback tied to it so far, and takes new ones.
    void restart() { _token = std::make_shared<char>(); }

private:
    std::shared_ptr<char> _token = std::make_shared<char>();
};

}  // namespace velmora
