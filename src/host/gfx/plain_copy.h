#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

/// Lays `width` by `height` pixels of a picture (0xAARRGGBB, straight colours) on as many of the output's, with the
/// software renderer's own arithmetic for a picture with an alpha of its own onto an output without one: a clear pixel
/// leaves the output, an opaque one replaces it, and any other makes each byte (s * a >> 8) + (d * (255 - a) >> 8),
/// the picture's alpha byte counting as 255. The renderer goes a pixel at a time; this goes four at a time.
/// Pitches are in pixels.
/// One pixel of that, laid on `under`.
std::uint32_t layPlainPixel(std::uint32_t source, std::uint32_t under);
void layPlainRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height);

/// A picture with an alpha of its own, kept as the runs of each row that are not clear: all that laying it touches,
/// and as little memory as the renderer's own packing of it takes.
class PlainPicture {
public:
    /// From `width` by `height` pixels, as `layPlainRows` takes them.
    PlainPicture(const std::vector<std::uint32_t>& pixels, int width, int height);

    /// Lays the part of `width` by `height` at (`left`, `top`) of the picture, with its corner on `output`.
    void layOn(int left, int top, int width, int height, std::uint32_t* output, int outputPitch) const;
    /// All of its pixels again.
    std::vector<std::uint32_t> unpacked() const;

private:
    struct Run {
        int x;
        int length;
        std::uint32_t at;
    };

    int _width;
    std::vector<std::uint32_t> _pixels;
    std::vector<Run> _runs;
    /// The first run of each row, and after the last row the end of the runs.
    std::vector<std::uint32_t> _rowRuns;
};

}  // namespace velmora
