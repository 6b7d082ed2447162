#pragma once

#include <functional>

#include "host/gfx/geometry.h"

namespace velmora {

/// The finger, in the window's points.
struct Touch {
    Point location;
    Point previous;
    Point start;
};

/// How a node takes touches. It is offered those that begin inside its box and its ancestors' clips, while it and
/// all its ancestors are visible. Every callback may be left out.
struct TouchHandler {
    /// Lower is served first; of two equals, the one that entered the scene or was given its priority later.
    int priority = 0;
    /// Whether a touch that it takes is kept from all who are served after it.
    bool swallow = true;
    /// Declines a touch by answering false. It must only answer, and change nothing.
    std::function<bool(const Touch&)> accepts;
    std::function<void(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    /// In place of `ended`, when the touch turned into the drag of a scroll view.
    std::function<void(const Touch&)> cancelled;
};

}  // namespace velmora
