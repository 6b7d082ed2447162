#pragma once

#include <optional>

#include "host/gfx/canvas.h"

namespace velmora {

/// What a node inherits from its ancestors while the tree is drawn.
struct Drawing {
    Canvas& canvas;
    /// The part of the window that can still be drawn on.
    Rect visible;
    std::optional<Rect> clip;
    Transform transform;
    Paint paint;

    bool shows(const Rect& box) const { return transform.bounds(box).overlaps(visible); }

    /// Narrows the clip to a box of the node being drawn. The caller restores its own clip afterwards.
    void clipTo(const Rect& box) {
        visible = visible.intersection(transform.bounds(box));
        clip = visible;
        canvas.setClip(clip);
    }
};

}  // namespace velmora
