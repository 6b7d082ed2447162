#include "host/gfx/turned_copy.h"

#include "host/gfx/plain_copy.h"
#include "host/gfx/workers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace velmora {
namespace {

constexpr double kFixed = 65536;
/// Below this many pixels, handing out the bands would cost more than it spares.
constexpr int kWorthBands = 256 * 256;
/// Enough rows that handing out a band costs little beside laying it, and few enough that the threads share the work
/// of a picture of a few hundred rows evenly.
constexpr int kBandRows = 64;

/// The texel that the middle of an output pixel shows moves by (du, dv) from one pixel of a row to the next.
struct Mapping {
    double cos = 1;
    double sin = 0;
    /// Texels to an output pixel.
    double scaleX = 1;
    double scaleY = 1;

    explicit Mapping(const TurnedCopy& copy)
        : cos(std::cos(copy.degrees * std::numbers::pi / 180)),
          sin(std::sin(copy.degrees * std::numbers::pi / 180)),
          scaleX(copy.width / static_cast<double>(copy.across)),
          scaleY(copy.height / static_cast<double>(copy.down)) {}
};

std::uint32_t channel(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

/// Divides each of two channels, held sixteen bits apart, by 255, rounded.
std::uint32_t divide255(std::uint32_t pair) { return (pair + 0x00800080 + (pair >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF; }

/// Adds two pairs of channels, each held to 255.
std::uint32_t addHeld(std::uint32_t p, std::uint32_t q) {
    std::uint32_t sum = p + q;
    const std::uint32_t over = sum & 0x01000100;
    sum |= over - (over >> 8);
    return sum & 0x00FF00FF;
}

/// The colours of the picture, multiplied by the tint; its alpha too, which `alpha` answers.
std::uint32_t tinted(std::uint32_t source, Color tint, std::uint32_t& alpha) {
    alpha = channel(source, 24) * tint.a / 255;
    return channel(source, 16) * tint.r / 255 << 16 | channel(source, 8) * tint.g / 255 << 8 |
           channel(source, 0) * tint.b / 255;
}

/// The renderer's own arithmetic, two channels at a time: the colour modulated, then premultiplied unless it replaces
/// what is there. Without a tint, the modulation is left out.
template <TurnedCopy::Blend kBlend, bool kTinted>
std::uint32_t mix(std::uint32_t source, std::uint32_t under, Color tint) {
    using Blend = TurnedCopy::Blend;
    std::uint32_t alpha = source >> 24;
    if constexpr (kTinted) source = tinted(source, tint, alpha);
    if constexpr (kBlend == Blend::none) return alpha << 24 | (source & 0x00FFFFFF);
    if constexpr (kBlend == Blend::add) {
        const std::uint32_t redBlue = divide255((source & 0x00FF00FF) * alpha);
        const std::uint32_t green = divide255((source >> 8 & 0xFF) * alpha);
        return (under & 0xFF000000) | addHeld(redBlue, under & 0x00FF00FF) | addHeld(green, under >> 8 & 0xFF) << 8;
    } else {
        // The alpha of what is laid is taken as 255 and weighed as the colours are: a + (255 - a) * under.
        const std::uint32_t rest = 255 - alpha;
        const std::uint32_t redBlue = divide255((source & 0x00FF00FF) * alpha + (under & 0x00FF00FF) * rest);
        const std::uint32_t alphaGreen =
            divide255(((source | 0xFF000000) >> 8 & 0x00FF00FF) * alpha + (under >> 8 & 0x00FF00FF) * rest);
        return alphaGreen << 8 | redBlue;
    }
}

template <TurnedCopy::Blend kBlend, bool kTinted>
void layRows(const TurnedCopy& copy, PixelArea area, std::span<std::uint32_t> output, int pitch) {
    const Mapping map(copy);
    const double du = map.cos * map.scaleX;
    const double dv = -map.sin * map.scaleY;
    const auto fixedDu = static_cast<std::int64_t>(std::llround(du * kFixed));
    const auto fixedDv = static_cast<std::int64_t>(std::llround(dv * kFixed));
    // Held apart from the copy, which the output could alias, so that the loop need not read them again.
    const std::uint32_t* const pixels = copy.pixels.data();
    const auto width = static_cast<std::uint64_t>(copy.width);
    const auto height = static_cast<std::uint64_t>(copy.height);
    const Color tint = copy.tint;
    std::vector<std::uint32_t> gathered;
    for (int row = 0; row < area.height; ++row) {
        // The texel under the middle of the row's first pixel.
        const double dx = area.left + 0.5 - copy.pivotX;
        const double dy = area.top + row + 0.5 - copy.pivotY;
        const double u0 = (dx * map.cos + dy * map.sin + copy.pivotX - copy.left) * map.scaleX;
        const double v0 = (-dx * map.sin + dy * map.cos + copy.pivotY - copy.top) * map.scaleY;
        // The pixels of the row whose middles fall on the picture: 0 <= u < width and 0 <= v < height.
        double from = 0;
        double to = area.width;
        const auto within = [&from, &to](double start, double step, double end) {
            if (step == 0) {
                if (start < 0 || start >= end) to = from;
                return;
            }
            const double p = -start / step;
            const double q = (end - start) / step;
            from = std::max(from, std::min(p, q));
            to = std::min(to, std::max(p, q));
        };
        within(u0, du, copy.width);
        within(v0, dv, copy.height);
        // One pixel more on each side, as rounding may leave one out; each is checked below.
        // Held to the row before they become whole numbers: a row that misses the picture gives infinities.
        const double row0 = 0;
        const auto rowEnd = static_cast<double>(area.width);
        const int first = std::max(0, static_cast<int>(std::clamp(std::floor(from), row0, rowEnd)) - 1);
        const int last = std::min(area.width, static_cast<int>(std::clamp(std::ceil(to), row0, rowEnd)) + 1);
        if (first >= last) continue;

        std::int64_t u = std::llround((u0 + du * first) * kFixed);
        std::int64_t v = std::llround((v0 + dv * first) * kFixed);
        std::uint32_t* line = output.data() + static_cast<std::size_t>(row) * pitch;
        if constexpr (kBlend == TurnedCopy::Blend::plain) {
            // Taken into a row of their own, a texel beside the picture as a clear one, and laid as an upright row
            // is: without a branch for each pixel, several at a time.
            gathered.resize(static_cast<std::size_t>(last - first));
            for (std::uint32_t& texel : gathered) {
                const auto texelX = static_cast<std::uint64_t>(u >> 16);
                const auto texelY = static_cast<std::uint64_t>(v >> 16);
                texel = texelX < width && texelY < height ? pixels[texelY * width + texelX] : 0;
                u += fixedDu;
                v += fixedDv;
            }
            layPlainRows(gathered.data(), 0, line + first, 0, last - first, 1);
            continue;
        }
        for (int x = first; x < last; ++x, u += fixedDu, v += fixedDv) {
            // Unsigned, a texel before the first is one far beyond the last.
            const auto texelX = static_cast<std::uint64_t>(u >> 16);
            const auto texelY = static_cast<std::uint64_t>(v >> 16);
            if (texelX >= width || texelY >= height) continue;
            const std::uint32_t source = pixels[texelY * width + texelX];
            if (kBlend != TurnedCopy::Blend::none && source < 0x01000000) continue;  // Clear: nothing to blend.
            if (!kTinted && kBlend != TurnedCopy::Blend::add && source >= 0xFF000000) {
                line[x] = source;  // Opaque, and covers.
                continue;
            }
            line[x] = mix<kBlend, kTinted>(source, line[x], tint);
        }
    }
}

}  // namespace

PixelArea TurnedCopy::reach() const {
    const Mapping map(*this);
    double lowestX = std::numeric_limits<double>::infinity();
    double highestX = -std::numeric_limits<double>::infinity();
    double lowestY = std::numeric_limits<double>::infinity();
    double highestY = -std::numeric_limits<double>::infinity();
    for (const float x : {left, left + across}) {
        for (const float y : {top, top + down}) {
            const double dx = x - pivotX;
            const double dy = y - pivotY;
            const double turnedX = pivotX + dx * map.cos - dy * map.sin;
            const double turnedY = pivotY + dx * map.sin + dy * map.cos;
            lowestX = std::min(lowestX, turnedX);
            highestX = std::max(highestX, turnedX);
            lowestY = std::min(lowestY, turnedY);
            highestY = std::max(highestY, turnedY);
        }
    }
    const auto x0 = static_cast<int>(std::floor(lowestX));
    const auto y0 = static_cast<int>(std::floor(lowestY));
    return {x0, y0, static_cast<int>(std::ceil(highestX)) - x0, static_cast<int>(std::ceil(highestY)) - y0};
}

void TurnedCopy::layOn(PixelArea area, std::span<std::uint32_t> output, int pitch) const {
    if (area.empty() || width <= 0 || height <= 0 || across <= 0 || down <= 0) return;
    const bool tinted = tint != Color{};
    switch (blend) {
        case Blend::none:
            return tinted ? layRows<Blend::none, true>(*this, area, output, pitch)
                          : layRows<Blend::none, false>(*this, area, output, pitch);
        case Blend::blend:
            return tinted ? layRows<Blend::blend, true>(*this, area, output, pitch)
                          : layRows<Blend::blend, false>(*this, area, output, pitch);
        case Blend::add:
            return tinted ? layRows<Blend::add, true>(*this, area, output, pitch)
                          : layRows<Blend::add, false>(*this, area, output, pitch);
        case Blend::plain: return layRows<Blend::plain, false>(*this, area, output, pitch);
    }
}

void TurnedCopy::layOn(PixelArea area, std::span<std::uint32_t> output, int pitch, Workers& workers) const {
    if (area.width * area.height < kWorthBands) return layOn(area, output, pitch);
    const int bands = (area.height + kBandRows - 1) / kBandRows;
    workers.forEach(static_cast<std::size_t>(bands), [&](std::size_t band) {
        const int top = static_cast<int>(band) * kBandRows;
        const int rows = std::min(kBandRows, area.height - top);
        const auto first = static_cast<std::size_t>(top) * pitch;
        const auto length = static_cast<std::size_t>(rows - 1) * pitch + area.width;
        layOn({area.left, area.top + top, area.width, rows}, output.subspan(first, length), pitch);
    });
}

}  // namespace velmora
