#pragma once

#include <cstdint>

namespace velmora {

/// Lays `width` by `height` pixels of a picture (0xAARRGGBB, straight colours) on as many of the output's, with the
/// software renderer's own arithmetic for a picture with an alpha of its own onto an output without one: a clear pixel
/// leaves the output, an opaque one replaces it, and any other makes each byte (s * a >> 8) + (d * (255 - a) >> 8),
/// the picture's alpha byte counting as 255. The renderer goes a pixel at a time; this goes four at a time.
/// Pitches are in pixels.
void layPlainRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height);

}  // namespace velmora
