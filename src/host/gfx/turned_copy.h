#pragma once

#include <cstdint>
#include <span>

#include "host/gfx/bitmap.h"

namespace velmora {

class Workers;

/// A picture laid turned, with the nearest of its pixels, as the software renderer lays one. The renderer turns the
/// picture into a bitmap of the box that holds it and blends all of that box; this blends only what the picture covers,
/// which for a narrow picture at a slant is a small part of the box.
struct TurnedCopy {
    /// `plain` lays an untinted picture with an alpha of its own on an output without one, as the renderer does
    /// (see layPlainRows).
    enum class Blend : std::uint8_t { none, blend, add, plain };

    /// 0xAARRGGBB with straight colours, `width` to a row.
    std::span<const std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    /// Where the picture lies before it turns, in pixels of the output, and the point that it turns about.
    float left = 0;
    float top = 0;
    float across = 0;
    float down = 0;
    float pivotX = 0;
    float pivotY = 0;
    /// Clockwise, as the output shows it.
    double degrees = 0;
    Blend blend = Blend::blend;
    /// Multiplies the picture; its alpha is the opacity.
    Color tint;

    /// The whole pixels of the output that it may touch.
    PixelArea reach() const;
    /// Lays it on `area` of the output, whose pixels (0xAARRGGBB, top row first) `output` holds. The alpha of the
    /// output is kept as the renderer keeps it, so that it may be a picture of its own.
    void layOn(PixelArea area, std::span<std::uint32_t> output) const { layOn(area, output, area.width); }
    /// The same, with `pitch` pixels from one row of the output to the next.
    void layOn(PixelArea area, std::span<std::uint32_t> output, int pitch) const;
    /// The same, a large area in bands of rows side by side: each pixel is laid as it is laid alone.
    void layOn(PixelArea area, std::span<std::uint32_t> output, int pitch, Workers& workers) const;
};

}  // namespace velmora
