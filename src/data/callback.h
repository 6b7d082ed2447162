#pragma once

#include <functional>

#include "base/lifetime.h"

namespace velmora {

/// What a screen wants done after a model has applied a reply: `{*this, [this](bool ok) { ... }}`.
/// It is skipped once its owner has ended; the model applies the reply all the same.
template <class... Args>
struct Callback {
    Owner owner;
    std::function<void(Args...)> call;

    void operator()(Args... args) const {
        if (call && owner.alive()) call(args...);
    }
};

}  // namespace velmora
