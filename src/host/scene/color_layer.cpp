/*
 * Fills its box through the canvas from a top to a bottom colour, which are the same until a
 * gradient is set.
 */
#include "host/scene/color_layer.h"

#include "host/director.h"
#include "host/scene/drawing.h"

namespace velmora {

ColorLayer::ColorLayer(Color color) : ColorLayer(color, winSize()) {}

void ColorLayer::setGradient(Color top, Color bottom) {
    changeTo(_top, top);
    changeTo(_bottom, std::optional<Color>(bottom));
}

void ColorLayer::drawAhead(const Drawing& drawing) const {
    drawing.canvas.fillAhead(size(), _top, _bottom.value_or(_top), drawing.transform);
}

void ColorLayer::draw(const Drawing& drawing) const {
    const Color top = _top * drawing.paint.tint;
    const Color bottom = _bottom.value_or(_top) * drawing.paint.tint;
    // One end with some alpha is enough, as the fill still shows near it.
    if (top.a > 0 || bottom.a > 0) drawing.canvas.fill(size(), top, bottom, drawing.transform);
}

}  // namespace velmora
