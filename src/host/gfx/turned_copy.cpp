#include "host/gfx/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velmora {
namespace {

constexpr double kFixed = 65536;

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

/// The renderer's own arithmetic: the colour modulated, then premultiplied unless it replaces what is there.
template <TurnedCopy::Blend kBlend>
std::uint32_t mix(std::uint32_t source, std::uint32_t under, Color tint) {
    using Blend = TurnedCopy::Blend;
    std::uint32_t alpha = channel(source, 24) * tint.a / 255;
    std::uint32_t red = channel(source, 16) * tint.r / 255;
    std::uint32_t green = channel(source, 8) * tint.g / 255;
    std::uint32_t blue = channel(source, 0) * tint.b / 255;
    if constexpr (kBlend == Blend::none) return alpha << 24 | red << 16 | green << 8 | blue;
    if (alpha < 255) {
        red = red * alpha / 255;
        green = green * alpha / 255;
        blue = blue * alpha / 255;
    }
    if constexpr (kBlend == Blend::add) {
        return (under & 0xFF000000) | std::min(255u, red + channel(under, 16)) << 16 |
               std::min(255u, green + channel(under, 8)) << 8 | std::min(255u, blue + channel(under, 0));
    } else {
        const std::uint32_t rest = 255 - alpha;
        return (alpha + rest * channel(under, 24) / 255) << 24 | (red + rest * channel(under, 16) / 255) << 16 |
               (green + rest * channel(under, 8) / 255) << 8 | (blue + rest * channel(under, 0) / 255);
    }
}

template <TurnedCopy::Blend kBlend>
void layRows(const TurnedCopy& copy, PixelArea area, std::span<std::uint32_t> output) {
    const Mapping map(copy);
    const double du = map.cos * map.scaleX;
    const double dv = -map.sin * map.scaleY;
    const auto fixedDu = static_cast<std::int64_t>(std::llround(du * kFixed));
    const auto fixedDv = static_cast<std::int64_t>(std::llround(dv * kFixed));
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
        const int first = std::max(0, static_cast<int>(std::floor(from)) - 1);
        const int last = std::min(area.width, static_cast<int>(std::ceil(to)) + 1);
        if (first >= last) continue;

        std::int64_t u = std::llround((u0 + du * first) * kFixed);
        std::int64_t v = std::llround((v0 + dv * first) * kFixed);
        std::uint32_t* line = output.data() + static_cast<std::size_t>(row) * area.width;
        for (int x = first; x < last; ++x, u += fixedDu, v += fixedDv) {
            if (u < 0 || v < 0) continue;
            const auto texelX = static_cast<int>(u >> 16);
            const auto texelY = static_cast<int>(v >> 16);
            if (texelX >= copy.width || texelY >= copy.height) continue;
            const std::uint32_t source = copy.pixels[static_cast<std::size_t>(texelY) * copy.width + texelX];
            if (kBlend != TurnedCopy::Blend::none && source < 0x01000000) continue;  // Clear: nothing to blend.
            line[x] = mix<kBlend>(source, line[x], copy.tint);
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

void TurnedCopy::layOn(PixelArea area, std::span<std::uint32_t> output) const {
    if (area.empty() || width <= 0 || height <= 0 || across <= 0 || down <= 0) return;
    switch (blend) {
        case Blend::none: return layRows<Blend::none>(*this, area, output);
        case Blend::blend: return layRows<Blend::blend>(*this, area, output);
        case Blend::add: return layRows<Blend::add>(*this, area, output);
    }
}

}  // namespace velmora
