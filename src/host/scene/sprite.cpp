/*
 * Draws one picture of the catalogue fitted into the node's box, and readies pictures ahead of
 * need. `shownSize` and `placing` serve both the real drawing and the drawing ahead, so the two
 * agree on size and position. `foresee` only collects frames; the next draw hands them to the
 * canvas and empties the list.
 */
#include "host/scene/sprite.h"

#include <algorithm>
#include <utility>

#include "base/scope.h"
#include "host/gfx/art.h"
#include "host/scene/drawing.h"

namespace velmora {

Sprite::Sprite(std::string_view frame) : Sprite() { setFrame(frame); }

Sprite::Sprite(std::string_view frame, Size size) : Sprite(frame) { Sprite::setSize(size); }

void Sprite::setFrame(std::string_view name) {
    // Only a pointer is kept, so the catalogue's frame must outlive its use here.
    changeTo(_frame, name.empty() ? nullptr : &use<Art>().frame(name));
    // Calls the base version on purpose: the sprite's own `setSize` would mark it as sized, and
    // later frames could no longer change its size.
    if (_frame && !_sized) Node::setSize(_frame->size);
}

std::string_view Sprite::frameName() const { return _frame ? _frame->name : std::string_view(); }

void Sprite::setSize(Size size) {
    _sized = true;
    Node::setSize(size);
}

void Sprite::foresee(const std::vector<std::string>& frames) {
    for (const std::string& name : frames) {
        const Frame* frame = use<Art>().find(name);
        // A frame already waiting is not added twice.
        if (frame && std::ranges::find(_foreseen, frame) == _foreseen.end()) _foreseen.push_back(frame);
    }
    // Readied by the next frame that draws the sprite.
    if (!_foreseen.empty()) changed();
}

Size Sprite::shownSize(const Frame& frame, const Insets& insets) const {
    if (_fit == Fit::stretch || insets != Insets{}) return size();
    const float across = size().width / frame.size.width;
    const float down = size().height / frame.size.height;
    // A 100 by 50 frame in a 200 by 200 box has factors 2 and 4: contain shows it at 200 by 100,
    // cover at 400 by 200.
    const float factor = _fit == Fit::cover ? std::max(across, down) : std::min(across, down);
    return {frame.size.width * factor, frame.size.height * factor};
}

// A flipped picture runs backwards from its origin, so the origin moves to the far edge. For a box
// of 100 and a picture of 60, tx is 20 unflipped and 80 flipped; both cover 20 to 80.
Transform Sprite::placing(Size shown) const {
    const float signX = _flipX ? -1 : 1;
    const float signY = _flipY ? -1 : 1;
    return {.a = signX,
            .d = signY,
            .tx = (size().width - signX * shown.width) / 2,
            .ty = (size().height - signY * shown.height) / 2};
}

void Sprite::draw(const Drawing& drawing) const {
    if (!_frame) return drawForeseen(drawing, drawing.transform, drawing.paint);
    const Insets insets = _frame->insets;
    const Size shown = shownSize(*_frame, insets);
    const Transform transform = drawing.transform * placing(shown);
    Paint paint = drawing.paint;
    paint.additive = _additive;
    paint.zooming = _zooms && (scaleX() != 1 || scaleY() != 1);

    Drawing own = drawing;
    // A covering picture can be larger than the box, and the overhang is cut off.
    if (_fit == Fit::cover) own.clipTo(Rect::of(size()));
    drawing.canvas.drawFrame(*_frame, shown, insets, transform, paint);
    if (_fit == Fit::cover) drawing.canvas.setClip(drawing.clip);
    drawForeseen(drawing, drawing.transform, paint);
}

void Sprite::drawAhead(const Drawing& drawing) const {
    if (!_frame) return;
    const Insets insets = _frame->insets;
    const Size shown = shownSize(*_frame, insets);
    Paint paint = drawing.paint;
    paint.additive = _additive;
    paint.lasting = _lasting;
    drawing.canvas.drawAhead(*_frame, shown, drawing.transform * placing(shown), paint, insets);
    drawForeseen(drawing, drawing.transform, paint);
}

void Sprite::drawForeseen(const Drawing& drawing, const Transform& transform, Paint paint) const {
    paint.additive = _additive;
    paint.lasting = _lasting;
    // The exchange empties the list before the loop, so each entry is handed over once.
    for (const Frame* next : std::exchange(_foreseen, {})) {
        if (next->insets != Insets{}) continue;
        // A sprite that has no size of its own takes that of the frame it shows.
        const Size shown = _sized ? shownSize(*next, {}) : next->size;
        drawing.canvas.drawAhead(*next, shown, transform * placing(shown), paint);
    }
}

}  // namespace velmora
