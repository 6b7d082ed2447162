// What the canvas paints ahead of the frames that show it, on its own thread, keyed as those frames key it.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
    if (hasInTurn(key)) return;
    if (sliced) wantSourceAhead(frame, insets, box, key.width, key.height);
    const auto render = [this, frame, key, sliced, insets, box](int width, int height) {
        Bitmap bitmap = sliced ? rasteriseSliced(_fonts, frame, insets, box, width, height, nullptr, &_sliceSources)
                               : rasterise(_fonts, frame, width, height, nullptr);
        if (key.grey) bitmap.desaturate();
        bitmap.flip(key.flipX, key.flipY);
        return bitmap;
    };
    _foresight.add(key, render, _textures.keepsPixels());
}

void SdlCanvas::wantSourceAhead(const Frame& frame, const Insets& insets, Size box, int width, int height) {
    const auto [across, down] = sliceSourceSize(frame, insets, box, width, height);
    const auto same = [&](const SourceAhead& wanted) {
        return wanted.frame.recipe == frame.recipe && wanted.across == across && wanted.down == down;
    };
    if (_sliceSources.has(frame.recipe, across, down) || std::ranges::any_of(_sourcesWanted, same)) return;
    _sourcesWanted.push_back({frame, insets, box, width, height, across, down});
}

void SdlCanvas::paintSourcesAhead() {
    if (_sourcesWanted.empty()) return;
    // The largest first, as a screen's panel is the one that its first frame would wait for longest.
    std::ranges::stable_sort(_sourcesWanted, std::greater{},
                             [](const SourceAhead& wanted) { return std::int64_t{wanted.across} * wanted.down; });
    auto wanted = std::make_shared<std::vector<SourceAhead>>(std::exchange(_sourcesWanted, {}));
    // The last lot, which has long been painted by now, is waited for before this one is handed out: waiting after
    // would have this thread paint the new lot itself.
    _sourcesAhead = {};
    _sourcesAhead = _workers.startBands(static_cast<int>(wanted->size()), 1, [this, wanted](int first, int /*count*/) {
        const SourceAhead& source = (*wanted)[static_cast<std::size_t>(first)];
        try {
            paintSliceSource(_fonts, source.frame, source.insets, source.box, source.width, source.height,
                             _sliceSources);
        } catch (...) {  // NOLINT(bugprone-empty-catch): the frame that cuts it paints it again, and reports the fault.
        }
    });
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
    if (hasInTurn(key)) return;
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
    if (area.w * area.h < kTile * kTile || hasInTurn(key)) return;
    _foresight.add(
        key, [color = key.color](int width, int height) { return tileOf(color, width, height); },
        _textures.keepsPixels());
}

}  // namespace velmora
