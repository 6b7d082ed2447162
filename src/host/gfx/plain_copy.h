#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/gfx/geometry.h"
#include "host/gfx/unfilled.h"

namespace velmora {

class Workers;

/// Lays `width` by `height` pixels of a picture (0xAARRGGBB, straight colours) on as many of the output's, with the
/// software renderer's own arithmetic for a picture with an alpha of its own onto an output without one: a clear pixel
/// leaves the output, an opaque one replaces it, and any other makes each byte (s * a >> 8) + (d * (255 - a) >> 8),
/// the picture's alpha byte counting as 255. The renderer goes a pixel at a time; this goes four at a time.
/// Pitches are in pixels.
/// One pixel of that, laid on `under`.
std::uint32_t layPlainPixel(std::uint32_t source, std::uint32_t under);
void layPlainRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height);

/// The same, with the renderer's arithmetic for such a picture faded by a constant alpha `fade` below 255: with
/// a = alpha * fade / 255, each byte becomes s * a / 255 + (255 - a) * d / 255, each rounded down.
void layFadedRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height, std::uint32_t fade);
/// The same, added with a tint below white or an alpha below 255: with a = alpha * tint.a / 255 and each colour
/// multiplied by the tint's and divided by 255, each byte becomes d + s * a / 255, held to 255, each rounded down.
void layAddedRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                  int height, Color tint);
/// The same, blended with a tint below white: with a = alpha * tint.a / 255 and each colour s multiplied by the
/// tint's and divided by 255, each byte becomes s * a / 255 + (255 - a) * d / 255, each rounded down.
void layTintedRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                   int height, Color tint);
/// Fills the area with a colour whose alpha is below 255, as the renderer lays an opaque picture of that colour with
/// a constant alpha: each byte becomes (s * a + d * (256 - a)) >> 8, and the output's spare byte is kept.
void shadeRows(Color color, std::uint32_t* output, int outputPitch, int width, int height);

/// Copies `width` by `height` pixels of an opaque picture as they are, as the renderer copies an opaque texture
/// unblended; a large one in bands of rows side by side on the workers.
void copyOpaqueRows(const std::uint32_t* picture, int picturePitch, std::uint32_t* output, int outputPitch, int width,
                    int height, Workers& workers);

/// Whether `shadeRows` fills with that colour as the renderer does, which lays an opaque picture at an alpha of one
/// half in a way of its own.
inline bool shadesPlainly(Color color) { return color.a < 255 && color.a != 128; }

/// Whether a picture laid with that paint is laid here rather than by the renderer: one that is only faded, or one
/// added with any tint. One tinted and blended asks `laysTinted`.
inline bool laysPlainly(Color tint, bool additive) {
    return additive ? tint.a > 0 : tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a > 0;
}
/// Whether a picture tinted below white and blended is laid here too, as `layTintedRows` lays it: the renderer blends
/// it several times as slowly, a glow of a hero's colour behind the hero every frame.
inline bool laysTinted(Color tint, bool additive) { return !additive && tint.a > 0; }

/// A picture with an alpha of its own, kept as the runs of each row that are not clear: all that laying it touches,
/// and as little memory as the renderer's own packing of it takes.
class PlainPicture {
public:
    /// From `width` by `height` pixels, as `layPlainRows` takes them; a large one in bands of rows side by side on the
    /// workers, with the same runs.
    PlainPicture(std::span<const std::uint32_t> pixels, int width, int height, Workers* workers = nullptr);

    /// Lays the part of `width` by `height` at (`left`, `top`) of the picture, with its corner on `output`, tinted
    /// and added as `laysPlainly` allows.
    void layOn(int left, int top, int width, int height, std::uint32_t* output, int outputPitch, Color tint = {},
               bool additive = false) const;
    /// As that, but a large part is laid in bands of rows side by side on the workers. Each pixel is laid alone, so
    /// the output is the same however the rows are shared.
    void layOn(int left, int top, int width, int height, std::uint32_t* output, int outputPitch, Color tint,
               bool additive, Workers& workers) const;
    /// All of its pixels again.
    std::vector<std::uint32_t> unpacked() const;
    /// Of the pixels that it keeps, those of rows that share the pixels of the row above, being like it: they take no
    /// memory of their own.
    std::size_t sharedPixels() const { return _shared; }

private:
    struct Run {
        int x;
        int length;
        std::uint32_t at;
    };

    /// Appends the runs of `count` rows from `first` on, each row's first run to `rowRuns`, with the place of each
    /// run's pixels counted on from `kept`, which ends past the last; a row like the one above takes the places of that
    /// one's, which `shared` counts.
    static void findRuns(const std::uint32_t* pixels, int width, int first, int count, std::vector<Run>& runs,
                         std::vector<std::uint32_t>& rowRuns, std::size_t& kept, std::size_t& shared);

    int _width;
    /// Of the runs, one after another; every one is copied in as the picture is made.
    UnfilledVector<std::uint32_t> _pixels;
    std::vector<Run> _runs;
    /// The first run of each row, and after the last row the end of the runs.
    std::vector<std::uint32_t> _rowRuns;
    std::size_t _shared = 0;
};

}  // namespace velmora
