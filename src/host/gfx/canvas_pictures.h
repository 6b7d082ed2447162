#pragma once

// How the canvas's own files key the pictures that they make, and make those that they share.

#include <algorithm>
#include <cstdint>

#include "host/gfx/art.h"
#include "host/gfx/bitmap.h"
#include "host/gfx/fonts.h"
#include "host/gfx/rounding.h"
#include "host/gfx/text_lines.h"
#include "host/gfx/texture_cache.h"

namespace velmora {

inline constexpr float kLargestTexture = 4096;
/// A picture smaller than this on both sides, in pixels, is a speck, too small to show what it is.
inline constexpr float kSpeck = 2;
/// The side of the tiles that lay a translucent colour, in pixels.
inline constexpr int kTile = 128;
/// The tiles of a translucent colour are opaque, and laid with its alpha.
inline TextureKey tileKey(Color color) {
    return {.kind = TextureKey::Kind::tile, .color = {color.r, color.g, color.b}, .width = kTile, .height = kTile};
}

inline Bitmap tileOf(Color opaque, int width, int height) {
    Bitmap tile(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) tile.at(x, y) = opaque;
    }
    return tile;
}

inline void setSize(TextureKey& key, Size pixels) {
    const float shrink = std::min(1.f, kLargestTexture / std::max(pixels.width, pixels.height));
    key.width = wholePixels(pixels.width * shrink);
    key.height = wholePixels(pixels.height * shrink);
}

/// Frames that share a recipe draw the same picture (`Art` shares one only between frames of one size).
inline TextureKey keyOf(const Frame& frame) {
    const void* source = frame.recipe ? static_cast<const void*>(frame.recipe.get()) : &frame;
    return {.source = reinterpret_cast<std::uintptr_t>(source)};
}

inline TextureKey keyOf(const ShapedText& text, Color opaque) {
    return {.kind = TextureKey::Kind::text, .source = text.lines->fingerprint, .color = opaque};
}

/// The letters of the text as large as `width` by `height` pixels. `color` is opaque: a text's opacity fades its
/// picture, and is no part of it.
Bitmap letteringOf(Fonts& fonts, const ShapedText& text, Color color, int width, int height);

}  // namespace velmora
