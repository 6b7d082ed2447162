#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "host/gfx/geometry.h"

namespace velmora {

struct Frame;
struct ShapedText;
struct TextLines;

struct Paint {
    /// Multiplies the picture; its alpha is the opacity.
    Color tint;
    bool grey = false;
    /// Adds light in place of covering.
    bool additive = false;
    /// Of a picture that zooms: a frame that first shows it at a new size may lay one of its other sizes at hand,
    /// stretched, as the later frames of a zoom do, in place of rasterising that size.
    bool zooming = false;
    /// Of a picture that most screens show, as their backdrop: it is kept the longest (`TextureCache::keepLong`).
    bool lasting = false;

    friend bool operator==(const Paint&, const Paint&) = default;
};

/// One of the boxes that `Canvas::drawSpecks` draws a frame over: its size, the transform to the window's points, and
/// the tint that it is drawn in.
struct Speck {
    Size box;
    Transform transform;
    Color tint;
};

/// Where a part of the scene began to draw on a frame, for `Canvas::keepSteps`.
struct StepsMark {
    std::int64_t frame = -1;
    std::uint32_t step = 0;
    std::uint32_t touched = 0;
    std::uint64_t unsettled = 0;
    std::uint64_t briefTexts = 0;
    Rect clip;
};

/// What a part of the scene drew on one frame, for the next to lay again as it is (`Canvas::layAgain`).
struct KeptSteps {
    /// The canvas that laid it, which alone can lay it again.
    std::weak_ptr<const void> by;
    std::int64_t frame = -1;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    /// The pictures that it readied and found at hand, which the frame that lays it again counts as used too.
    std::uint32_t touchedFirst = 0;
    std::uint32_t touchedCount = 0;
    /// The cache's count of dropped pictures as it drew: while that holds, every picture that it lays is there.
    std::uint64_t drops = 0;
    /// In the canvas's pixels, before and after it.
    Rect clipBefore;
    Rect clipAfter;
};

/// What the scene graph draws on. Each call gives a box with its lower left corner at the origin, and the
/// transform from there to the window's points; a negative scale flips.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// Stretches the frame over the box; with insets, as a nine-slice.
    virtual void drawFrame(const Frame& frame, Size box, const Insets& insets, const Transform& transform,
                           const Paint& paint) = 0;
    /// Draws the frame over each speck's box in turn, as `drawFrame` would without insets, with the speck's transform
    /// and the paint in the speck's tint: for an emitter, whose many specks on each frame share a few sizes of one
    /// picture.
    virtual void drawSpecks(const Frame& frame, std::span<const Speck> specks, const Paint& paint) {
        Paint each = paint;
        for (const Speck& speck : specks) {
            each.tint = speck.tint;
            drawFrame(frame, speck.box, {}, speck.transform, each);
        }
    }
    /// Readies the picture that `drawFrame` would draw with the same arguments, off the frame, for a later frame to
    /// find at hand; beyond the window and the clip too. Nothing when it is at hand already.
    virtual void drawAhead(const Frame& /*frame*/, Size /*box*/, const Transform& /*transform*/, const Paint& /*paint*/,
                           const Insets& /*insets*/ = {}) {}
    /// The clockwise sector of the frame from twelve o'clock; `fraction` is 0 to 1.
    virtual void drawSector(const Frame& frame, Size box, float fraction, const Transform& transform,
                            const Paint& paint) = 0;
    /// The box is the text's own size. `color` is that of the letters; the paint's tint applies to the outline too.
    virtual void drawText(const ShapedText& text, Color color, const Transform& transform, const Paint& paint) = 0;
    /// Readies the picture that `drawText` would draw with the same arguments, as `drawAhead` does a frame's.
    virtual void drawTextAhead(const ShapedText& /*text*/, Color /*color*/, const Transform& /*transform*/,
                               const Paint& /*paint*/) {}
    /// Lets go of the pictures of a text that has stopped showing, as a countdown's last second, once the frame has
    /// ended; those that the frame drew elsewhere are kept.
    virtual void releaseText(const TextLines& /*lines*/) {}
    /// Asked on each frame that draws the text: its pictures go at the end of the first frame that does not, rather
    /// than when the pictures need room. For a text that shows for a moment and is not shown again, as a countdown's
    /// second.
    virtual void drawsTextBriefly(const TextLines& /*lines*/) {}
    /// A vertical gradient; the same colour twice for a plain fill.
    virtual void fill(Size box, Color top, Color bottom, const Transform& transform) = 0;
    /// Draws what `content` draws at the transform `drawn` as one picture, laid in its place as `shown` would lay
    /// it. The picture of that `id` is kept while the next frames draw the same at the same place. Answers false,
    /// having drawn nothing, on the first frame that asks for it, inside another such picture, and when `shown`
    /// turns or flips it.
    virtual bool drawAsOne(const void* id, const Transform& drawn, const Transform& shown,
                           const std::function<void()>& content) = 0;
    /// Has the next `drawAsOne` for that id, on this frame, draw its picture even if no frame has asked for it before:
    /// for a group that zooms in from far smaller, whose parts at their sizes on that first frame would each be
    /// rasterised anew, where its picture is painted from theirs at rest, made ahead.
    virtual void wantAsOne(const void* /*id*/) {}
    /// Readies what `fill` would draw with the same arguments, as `drawAhead` does a frame's picture.
    virtual void fillAhead(Size /*box*/, Color /*top*/, Color /*bottom*/, const Transform& /*transform*/) {}
    /// In the window's points.
    virtual void setClip(const std::optional<Rect>& clip) = 0;
    /// Frees the cached pictures that the frame at hand does not use: at once between frames, or, asked while one is
    /// drawn, as it ends and before it makes the pictures that it lacks.
    virtual void purge() = 0;
    /// Ends the frame. The pictures that it wanted and lacked are rasterised side by side, and what it drew from
    /// the first of them on is drawn once they are there.
    virtual void finishFrame() = 0;

    // A part of the scene that has not changed since the last frame, and inherits the same, lays what it laid then.

    /// Where the calls from now on begin.
    virtual StepsMark markSteps() { return {}; }
    /// The calls since the mark, as the next frame may lay them again; none where they waited for a picture, stood a
    /// picture of another size in for one, readied one that was not at hand, drew a text shown briefly, or drew a group
    /// as one picture.
    virtual std::optional<KeptSteps> keepSteps(const StepsMark& /*mark*/) { return std::nullopt; }
    /// Lays again what the last frame kept, and keeps it for the next; false, having laid nothing, when that no longer
    /// holds: another frame came between, a picture has gone, or the window has changed.
    virtual bool layAgain(KeptSteps& /*steps*/) { return false; }
};

}  // namespace velmora
