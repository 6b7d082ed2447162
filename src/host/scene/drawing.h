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

    /// A margin around what shows, in the window's points, from which a node may come into sight within a few frames:
    /// a walker that turns to the middle, a row that a drag brings in.
    static constexpr float kNear = 240;

    bool shows(const Rect& box) const { return transform.bounds(box).overlaps(visible); }
    bool nearlyShows(const Rect& box) const {
        return transform.bounds(box).overlaps(
            {visible.x - kNear, visible.y - kNear, visible.width + 2 * kNear, visible.height + 2 * kNear});
    }

    /// Narrows the clip to a box of the node being drawn. The caller restores its own clip afterwards.
    void clipTo(const Rect& box) {
        visible = visible.intersection(transform.bounds(box));
        clip = visible;
        canvas.setClip(clip);
    }
};

}  // namespace velmora
