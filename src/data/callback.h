#pragma once

#include <functional>

#include "base/lifetime.h"

namespace velmora {

/// What a screen wants done after a model has applied a reply: `{*this, [this](bool ok) { ... }}`.
/// It is skipped once its owner has ended; the model applies the reply all the same. Says whether it ran, for a model
/// that does itself what the screen would have done.
template <class... Args>
struct Callback {
    Owner owner;
    std::function<void(Args...)> call;

    bool operator()(Args... args) const {
        if (!call || !owner.alive()) return false;
        call(args...);
        return true;
    }
};

}  // namespace velmora
