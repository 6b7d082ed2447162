/*
 * Shows a share of a sprite's picture, through a clip for the straight directions and as a sector
 * for the radial one. The picture stays stretched over the whole box, so progress uncovers it and
 * does not squeeze it.
 */
#include "host/scene/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "host/scene/drawing.h"

namespace velmora {

ProgressBar::ProgressBar(std::string_view frame, Direction direction) : Sprite(frame), _direction(direction) {
    setFit(Fit::stretch);
}

void ProgressBar::setPercentage(float percentage) {
    // NaN is caught first because `std::clamp` would pass it through.
    changeTo(_percentage, std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 100.f));
}

Rect ProgressBar::shownPart() const {
    Rect part = Rect::of(size());
    const bool across = _direction == Direction::right || _direction == Direction::left;
    (across ? part.width : part.height) *= _percentage / 100;
    // Growing left keeps the right edge fixed: 30 percent of a width of 100 starts at x = 70.
    if (_direction == Direction::left) part.x = size().width - part.width;
    if (_direction == Direction::down) part.y = size().height - part.height;
    return part;
}

void ProgressBar::draw(const Drawing& drawing) const {
    if (!frame() || _percentage <= 0) return;
    if (_percentage >= 100) return Sprite::draw(drawing);
    if (_direction == Direction::radial) {
        return drawing.canvas.drawSector(*frame(), size(), _percentage / 100, drawing.transform, drawing.paint);
    }
    Drawing part = drawing;
    part.clipTo(shownPart());
    if (!part.visible.empty()) Sprite::draw(part);
    // The clip belongs to the canvas and outlasts the copied drawing, so the caller's is put back.
    drawing.canvas.setClip(drawing.clip);
}

}  // namespace velmora
