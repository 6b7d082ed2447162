// What the canvas paints ahead of the frames that show it, on its own thread, keyed as those frames key it.
#include <SDL.h>

#include <optional>

#include "host/gfx/canvas_pictures.h"
#include "host/gfx/canvas_step.h"
#include "host/gfx/rasteriser.h"

namespace velmora {

void SdlCanvas::drawAhead(const Frame& frame, Size box, const Transform& transform, const Paint& paint,
                          const Insets& insets) {
    const auto placement = paint.tint.a > 0 ? place(box, transform, true) : std::nullopt;
    if (!placement) return;
    TextureKey key = keyOf(frame);
    // Keyed as `drawFrame` keys it, so that the frame that shows it finds it.
    const bool sliced = insets != Insets{} && box != frame.size;
    if (sliced) {
        key.box = box;
        key.insets = insets;
    }
    orient(key, placement->toPixels, paint);
    setSize(key, rasterSize(placement->size));
    if (paint.lasting) _textures.keepLong(key);
    if (_textures.has(key)) return;
    const auto render = [this, frame, key, sliced, insets, box](int width, int height) {
        Bitmap bitmap = sliced ? rasteriseSliced(_fonts, frame, insets, box, width, height, nullptr, &_sliceSources)
                               : rasterise(_fonts, frame, width, height, nullptr);
        if (key.grey) bitmap.desaturate();
        bitmap.flip(key.flipX, key.flipY);
        return bitmap;
    };
    _foresight.add(key, render, _textures.keepsPixels());
}

void SdlCanvas::drawTextAhead(const ShapedText& text, Color color, const Transform& transform, const Paint& paint) {
    if (!text.lines || text.lines->words.empty()) return;
    const auto placement = place(text.size, transform, true);
    if (!placement) return;
    color.a = 255;
    // Keyed as `drawText` keys it, so that the frame that shows it finds it.
    TextureKey key = keyOf(text, color);
    orient(key, placement->toPixels, paint);
    const Size size = rasterSize(placement->size);
    if (size.width < kSpeck && size.height < kSpeck) return;
    setSize(key, size);
    if (_textures.has(key)) return;
    const auto render = [&fonts = _fonts, text, color, key](int width, int height) {
        Bitmap bitmap = letteringOf(fonts, text, color, width, height);
        if (key.grey) bitmap.desaturate();
        bitmap.flip(key.flipX, key.flipY);
        return bitmap;
    };
    _foresight.add(key, render, _textures.keepsPixels());
}

void SdlCanvas::fillAhead(Size box, Color top, Color bottom, const Transform& transform) {
    // Of the fills, only a wide translucent colour takes a picture, its tile.
    if (top != bottom || top.a == 0 || top.a == 255 || !transform.isUpright()) return;
    const auto placement = place(box, transform, true);
    if (!placement) return;
    const SDL_Rect area = snapped(placement->bounds);
    const TextureKey key = tileKey(top);
    if (area.w * area.h < kTile * kTile || _textures.has(key)) return;
    _foresight.add(
        key, [color = key.color](int width, int height) { return tileOf(color, width, height); },
        _textures.keepsPixels());
}

}  // namespace velmora
