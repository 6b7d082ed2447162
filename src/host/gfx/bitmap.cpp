#include "host/gfx/bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "base/error.h"
#include "host/gfx/rounding.h"
#include "host/gfx/workers.h"

namespace velmora {
namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kShadow{0, 0, 0, 110};
/// Fainter pixels are a glow or a fringe, and get no outline.
constexpr int kFaintestOutlined = 32;

std::uint8_t byte(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f)); }

Color premultiplied(Color color) { return color * Color{color.a, color.a, color.a, 255}; }

Color faded(Color pixel, float share) {
    const std::uint8_t factor = byte(share * 255);
    return pixel * Color{factor, factor, factor, factor};
}

void blend(Color& below, Color above) {
    if (above.a == 0) return;
    const int rest = 255 - above.a;
    const auto mix = [rest](int under, int over) {
        return static_cast<std::uint8_t>(over + (under * rest + 127) / 255);
    };
    below = rest == 0
                ? above
                : Color{mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), mix(below.a, above.a)};
}

/// A weighted sum of pixels.
struct Mixture {
    float r = 0, g = 0, b = 0, a = 0;

    void add(Color pixel, float weight) {
        r += pixel.r * weight;
        g += pixel.g * weight;
        b += pixel.b * weight;
        a += pixel.a * weight;
    }
    Color color() const { return {byte(r), byte(g), byte(b), byte(a)}; }
};

/// For each of `target` pixels, which of `source` pixels it shows when only the middle stretches.
std::vector<int> sliceMap(int source, int target, float before, float after) {
    const int head = std::min({static_cast<int>(std::lround(before)), source - 1, target});
    const int tail = std::min({static_cast<int>(std::lround(after)), source - 1 - head, target - head});
    const int middle = target - head - tail;
    std::vector<int> map(target);
    for (int i = 0; i < target; ++i) {
        if (i < head) {
            map[i] = i;
        } else if (i >= head + middle) {
            map[i] = source - (target - i);
        } else {
            map[i] = head + (2 * (i - head) + 1) * (source - head - tail) / (2 * middle);
        }
    }
    return map;
}

}  // namespace

int wholePixels(float length) { return std::max(1, nearestWhole(length)); }

Bitmap::Bitmap(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, kClear) {}

Bitmap::Bitmap(int width, int height, Unwritten)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height) {}

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The surface, with its pixels as RGBA or BGRA bytes, which are read as they are; it is freed with the result.
Surface bytesOf(SDL_Surface* surface) {
    Surface source(surface, SDL_FreeSurface);
    const bool readable = source && (source->format->format == SDL_PIXELFORMAT_RGBA32 ||
                                     source->format->format == SDL_PIXELFORMAT_BGRA32);
    if (source && !readable) source.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!source) throw Error(SDL_GetError());
    return source;
}

/// Premultiplied, from bytes in the order that `red` and `blue` say.
template <int red, int blue>
Color pixelOf(const std::uint8_t* bytes) {
    const Color pixel{bytes[red], bytes[1], bytes[blue], bytes[3]};
    return pixel.a == 255 ? pixel : premultiplied(pixel);
}

/// Lays the pixels of the surface over the target, with their top left corner there, multiplied by `tint`
/// (premultiplied).
template <int red, int blue>
void layBytes(const SDL_Surface& source, Bitmap& target, int left, int top, Color tint) {
    // A picture of many layers is laid a run at a time, mostly on clear pixels, which take the run's pixel as it is:
    // blending onto clear gives the same.
    const int fromX = std::max(0, -left);
    const int toX = std::min(source.w, target.width() - left);
    const int fromY = std::max(0, -top);
    const int toY = std::min(source.h, target.height() - top);
    // Wholly beside the target, its first pixel in a row would lie beyond the target's pixels.
    if (fromX >= toX) return;
    const bool tinted = tint != Color{};
    for (int y = fromY; y < toY; ++y) {
        const auto* bytes = static_cast<const std::uint8_t*>(source.pixels) + y * source.pitch + fromX * 4;
        Color* below = &target.at(left + fromX, top + y);
        for (int x = fromX; x < toX; ++x, bytes += 4, ++below) {
            if (bytes[3] == 0) continue;
            const Color pixel = tinted ? pixelOf<red, blue>(bytes) * tint : pixelOf<red, blue>(bytes);
            if (*below == kClear) {
                *below = pixel;
            } else {
                blend(*below, pixel);
            }
        }
    }
}

void lay(SDL_Surface* surface, Bitmap& target, int left, int top, Color tint) {
    const Surface source = bytesOf(surface);
    if (source->format->format == SDL_PIXELFORMAT_BGRA32) {
        layBytes<2, 0>(*source, target, left, top, premultiplied(tint));
    } else {
        layBytes<0, 2>(*source, target, left, top, premultiplied(tint));
    }
}

}  // namespace

Bitmap Bitmap::take(SDL_Surface* surface) {
    if (!surface) throw Error(SDL_GetError());
    Bitmap bitmap(surface->w, surface->h);
    lay(surface, bitmap, 0, 0, {});
    return bitmap;
}

void Bitmap::drawTaken(SDL_Surface* surface, int left, int top, Color tint) { lay(surface, *this, left, top, tint); }

bool Bitmap::opaque() const {
    return std::ranges::all_of(_pixels, [](Color pixel) { return pixel.a == 255; });
}

std::vector<std::uint32_t> Bitmap::straightPixels() const { return straightPixels({0, 0, _width, _height}); }

namespace {

/// Of each alpha, the multiplier that divides by it: for any n below 2^16, n * kReciprocals[alpha] >> 32 is n / alpha,
/// rounded down, as the division gives it, without a division for each channel of each pixel.
constexpr std::array<std::uint64_t, 256> kReciprocals = [] {
    std::array<std::uint64_t, 256> reciprocals{};
    for (std::uint64_t alpha = 1; alpha < reciprocals.size(); ++alpha) {
        reciprocals[alpha] = ((std::uint64_t{1} << 32) + alpha - 1) / alpha;
    }
    return reciprocals;
}();

/// Pixels of a picture below which one thread works out its straight pixels: waking the workers costs more.
constexpr std::size_t kStraightWorthSharing = std::size_t{1} << 16;
/// Rows that one thread works out at a time.
constexpr int kStraightBandRows = 32;

std::uint32_t straightPixel(Color pixel) {
    const std::uint32_t alpha = pixel.a;
    if (alpha == 255) return 0xff000000u | std::uint32_t{pixel.r} << 16 | std::uint32_t{pixel.g} << 8 | pixel.b;
    if (alpha == 0) return 0;
    const std::uint64_t reciprocal = kReciprocals[alpha];
    const auto straight = [alpha, reciprocal](std::uint32_t value) {
        const auto divided = static_cast<std::uint32_t>((value * 255 + alpha / 2) * reciprocal >> 32);
        return std::min(255u, divided);
    };
    return alpha << 24 | straight(pixel.r) << 16 | straight(pixel.g) << 8 | straight(pixel.b);
}

}  // namespace

std::vector<std::uint32_t> Bitmap::straightPixels(const PixelArea& area) const {
    std::vector<std::uint32_t> packed(static_cast<std::size_t>(area.width) * area.height);
    straightPixels(area, packed, nullptr);
    return packed;
}

void Bitmap::straightPixels(const PixelArea& area, std::span<std::uint32_t> into, Workers* workers) const {
    const auto convert = [&](int first, int count) {
        auto to = into.begin() + static_cast<std::ptrdiff_t>(first) * area.width;
        for (int y = area.top + first; y < area.top + first + count; ++y) {
            const auto row = _pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width + area.left;
            // A row like the one above it, as the stretched middle of a nine-slice, is that row again: comparing the
            // two costs a fraction of working it out. A band's first row is worked out, as the one above is another's.
            if (y > area.top + first && std::equal(row, row + area.width, row - _width)) {
                to = std::copy_n(to - area.width, area.width, to);
                continue;
            }
            to = std::transform(row, row + area.width, to, straightPixel);
        }
    };
    if (workers && into.size() >= kStraightWorthSharing) {
        workers->forEachBand(area.height, kStraightBandRows, convert);
    } else {
        convert(0, area.height);
    }
}

void Bitmap::draw(const Bitmap& source, int left, int top) {
    const int right = std::min(_width, left + source._width);
    const int bottom = std::min(_height, top + source._height);
    for (int y = std::max(0, top); y < bottom; ++y) {
        for (int x = std::max(0, left); x < right; ++x) blend(at(x, y), source.at(x - left, y - top));
    }
}

namespace {

/// Of straight colours.
Color colorAt(std::span<const GradientStop> stops, float place) {
    if (place <= stops.front().place) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const GradientStop& next = stops[i];
        if (place >= next.place) continue;
        const GradientStop& last = stops[i - 1];
        const float share = (place - last.place) / (next.place - last.place);
        const auto mix = [share](int from, int to) { return byte(from + (to - from) * share); };
        return {mix(last.color.r, next.color.r), mix(last.color.g, next.color.g), mix(last.color.b, next.color.b),
                mix(last.color.a, next.color.a)};
    }
    return stops.back().color;
}

/// How much of the pixels from `first` on lies between `from` and `to`.
float covered(int first, float from, float to) {
    return std::clamp(std::min(to, first + 1.f) - std::max(from, static_cast<float>(first)), 0.f, 1.f);
}

}  // namespace

void Bitmap::fill(const Rect& area, std::span<const GradientStop> stops, const PixelArea& within) {
    if (stops.empty() || area.empty()) return;
    // Clamped before they become whole numbers, which a huge rectangle would overflow.
    const auto column = [this](float x) { return static_cast<int>(std::clamp(x, 0.f, static_cast<float>(_width))); };
    const auto row = [this](float y) { return static_cast<int>(std::clamp(y, 0.f, static_cast<float>(_height))); };
    const int left = std::max(within.left, column(std::floor(area.x)));
    const int right = std::min(within.left + within.width, column(std::ceil(area.right())));
    const int top = std::max(within.top, row(std::floor(area.y)));
    const int bottom = std::min(within.top + within.height, row(std::ceil(area.top())));
    if (left >= right || top >= bottom) return;
    const float leftShare = covered(left, area.x, area.right());
    const float rightShare = covered(right - 1, area.x, area.right());
    for (int y = top; y < bottom; ++y) {
        // At the top of the row, as the SVG reader takes it.
        const float place = (y - area.y) / area.height;
        const Color color = faded(premultiplied(colorAt(stops, place)), covered(y, area.y, area.top()));
        if (color.a == 0) continue;
        Color* pixels = &at(0, y);
        blend(pixels[left], faded(color, leftShare));
        if (right - 1 == left) continue;
        blend(pixels[right - 1], faded(color, rightShare));
        if (color.a == 255) {
            std::fill(pixels + left + 1, pixels + right - 1, color);
        } else {
            for (int x = left + 1; x < right - 1; ++x) blend(pixels[x], color);
        }
    }
}

void Bitmap::draw(const Bitmap& source, const Transform& placement) {
    const Rect area = placement.bounds(Rect::of(source.size()));
    const bool pixelForPixel = placement.isUpright() && placement.a > 0 && placement.d > 0 &&
                               std::abs(area.width - source._width) < 1 && std::abs(area.height - source._height) < 1;
    if (pixelForPixel) return draw(source, std::lround(area.x), std::lround(area.y));

    const Rect visible = area.intersection(Rect::of(size()));
    const Transform toSource = placement.inverse();
    for (int y = visible.y; y < std::min<float>(_height, visible.top()); ++y) {
        for (int x = visible.x; x < std::min<float>(_width, visible.right()); ++x) {
            blend(at(x, y), source.sample(toSource.apply({x + 0.5f, y + 0.5f})));
        }
    }
}

Color Bitmap::sample(Point position) const {
    const Point corner{std::floor(position.x - 0.5f), std::floor(position.y - 0.5f)};
    Mixture mixture;
    for (const float y : {corner.y, corner.y + 1}) {
        for (const float x : {corner.x, corner.x + 1}) {
            if (x < 0 || y < 0 || x >= _width || y >= _height) continue;
            mixture.add(at(x, y), (1 - std::abs(x + 0.5f - position.x)) * (1 - std::abs(y + 0.5f - position.y)));
        }
    }
    return mixture.color();
}

void Bitmap::tint(Color top, Color bottom) {
    for (int y = 0; y < _height; ++y) {
        const float share = (y + 0.5f) / _height;
        Mixture mixture;
        mixture.add(premultiplied(top), 1 - share);
        mixture.add(premultiplied(bottom), share);
        const Color factor = mixture.color();
        for (int x = 0; x < _width; ++x) at(x, y) = at(x, y) * factor;
    }
}

void Bitmap::desaturate() {
    for (Color& pixel : _pixels) {
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>((pixel.r * 77 + pixel.g * 150 + pixel.b * 29) / 256);
    }
}

void Bitmap::flip(bool horizontally, bool vertically) {
    // Reversing all the pixels flips both ways at once; reversing each row then adds or undoes the horizontal flip.
    if (vertically) std::ranges::reverse(_pixels);
    if (horizontally == vertically) return;
    for (auto row = _pixels.begin(); row != _pixels.end(); row += _width) std::reverse(row, row + _width);
}

void Bitmap::clip(Size box, float radius, const Transform& placement) {
    const Transform toBox = placement.inverse();
    const float pixelsPerUnit = Point{placement.a, placement.b}.length();
    const Point half = box.centre();
    radius = std::min({radius, half.x, half.y});
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Point offset = toBox.apply({x + 0.5f, y + 0.5f}) - half;
            const Point beyond{std::abs(offset.x) - half.x + radius, std::abs(offset.y) - half.y + radius};
            const bool inCorner = beyond.x > 0 && beyond.y > 0;
            const float outside = (inCorner ? beyond.length() : std::max(beyond.x, beyond.y)) - radius;
            at(x, y) = faded(at(x, y), 0.5f - outside * pixelsPerUnit);
        }
    }
}

bool Bitmap::onEdge(int x, int y) const {
    if (x == 0 || y == 0 || x == _width - 1 || y == _height - 1) return true;
    const Color* pixel = &_pixels[static_cast<std::size_t>(y) * _width + x];
    return std::min({pixel[-1].a, pixel[1].a, pixel[-_width].a, pixel[_width].a}) < 128;
}

namespace {

/// The outline's passes go along rows a block of pixels at a time, which the compiler turns into a few vector steps.
constexpr int kBlock = 16;
/// Where no edge pixel lies: lower than any brush can lift it to a visible alpha.
constexpr std::int16_t kNoEdge = -1024;

int wholeBlocks(int length) { return (length + kBlock - 1) / kBlock * kBlock; }

/// Raises each of the band's alphas to the alpha below it in the brush's reach plus the brush's lift there.
void raiseRow(std::int16_t* band, const std::int16_t* edges, int length, std::int16_t lift) {
    for (int from = 0; from < length; from += kBlock) {
        for (int i = from; i < from + kBlock; ++i) {
            band[i] = std::max(band[i], static_cast<std::int16_t>(edges[i] + lift));
        }
    }
}

}  // namespace

void Bitmap::outline(float width, Color color) {
    // A round brush, stamped on every edge pixel, adds to the pixel's alpha; the band holds the most that any stamp
    // gives each pixel. Lifts of a whole alpha or more all give a solid band, and those of minus one or less none.
    const int reach = static_cast<int>(std::ceil(width));
    struct Stamp {
        int x, y;
        std::int16_t lift;
    };
    std::vector<Stamp> stamps;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            const int lift = (width - std::sqrt(float(x * x + y * y))) * 255;
            if (lift > -255) stamps.push_back({x, y, static_cast<std::int16_t>(std::min(lift, 255))});
        }
    }

    // Only the edge pixels need the round brush. Their alpha says how far the true edge lies past their centre. The
    // edges are kept with a margin of the brush's reach all round, so that every stamp reads within them.
    const int stride = wholeBlocks(_width);
    const int edgeStride = stride + 2 * reach;
    std::vector<std::int16_t> edges(static_cast<std::size_t>(edgeStride) * (_height + 2 * reach), kNoEdge);
    std::vector<std::int16_t> band(static_cast<std::size_t>(stride) * _height, 0);
    const std::int16_t middleLift = std::min(static_cast<int>(width * 255), 255);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const int alpha = at(x, y).a;
            if (alpha < kFaintestOutlined) continue;
            if (onEdge(x, y)) {
                edges[static_cast<std::size_t>(y + reach) * edgeStride + x + reach] = static_cast<std::int16_t>(alpha);
            } else {
                band[static_cast<std::size_t>(y) * stride + x] = static_cast<std::int16_t>(middleLift + alpha);
            }
        }
    }
    for (const Stamp& stamp : stamps) {
        for (int y = std::max(0, stamp.y); y < std::min(_height, _height + stamp.y); ++y) {
            const std::size_t below = static_cast<std::size_t>(y - stamp.y + reach) * edgeStride + reach - stamp.x;
            raiseRow(&band[static_cast<std::size_t>(y) * stride], &edges[below], stride, stamp.lift);
        }
    }

    // The letters are laid over the band. Most pixels are clear of both, or wholly within the letters.
    const Color solid = premultiplied(color);
    for (int y = 0; y < _height; ++y) {
        const std::int16_t* alphas = &band[static_cast<std::size_t>(y) * stride];
        Color* row = &at(0, y);
        for (int x = 0; x < _width; ++x) {
            const Color above = row[x];
            if (above.a == 255) continue;
            const auto alpha = static_cast<std::uint8_t>(std::clamp<int>(alphas[x], 0, 255));
            if (alpha == 0) {
                if (above.a == 0) row[x] = kClear;
                continue;
            }
            Color pixel = alpha == 255 ? solid : solid * Color{alpha, alpha, alpha, alpha};
            blend(pixel, above);
            row[x] = pixel;
        }
    }
}

void Bitmap::dropShadow(int drop) {
    Bitmap shadow(_width, _height);
    shadow.draw(*this, 0, drop);
    shadow.tint(kShadow, kShadow);
    shadow.draw(*this, 0, 0);
    *this = std::move(shadow);
}

Bitmap Bitmap::resized(int width, int height) const {
    if (empty()) return {width, height};
    return resizedAndTransposed(width).resizedAndTransposed(height);
}

/// One pass of a tent filter, which widens when shrinking so that no pixel is skipped.
Bitmap Bitmap::resizedAndTransposed(int width) const {
    const float step = static_cast<float>(_width) / width;
    const float reach = std::max(1.f, step * 0.8f);
    // Every pixel is worked out: each of the `width` columns, for each row.
    Bitmap result(_height, width, Unwritten{});
    std::vector<float> weights;
    for (int x = 0; x < width; ++x) {
        const float centre = (x + 0.5f) * step - 0.5f;
        const int first = std::max(0, static_cast<int>(std::ceil(centre - reach)));
        const int last = std::min(_width - 1, static_cast<int>(centre + reach));
        weights.clear();
        float total = 0;
        for (int u = first; u <= last; ++u) total += weights.emplace_back(reach - std::abs(u - centre));
        for (int y = 0; y < _height; ++y) {
            Mixture mixture;
            for (int u = first; u <= last; ++u) mixture.add(at(u, y), weights[u - first] / total);
            result.at(y, x) = mixture.color();
        }
    }
    return result;
}

namespace {

/// Pixels of a nine-slice below which one thread cuts it: waking the workers costs more.
constexpr std::size_t kSlicedWorthSharing = std::size_t{1} << 16;
/// Rows that one thread cuts at a time.
constexpr int kSlicedBandRows = 32;

}  // namespace

Bitmap Bitmap::sliced(int width, int height, const Insets& insets, Workers* workers) const {
    const std::vector<int> columns = sliceMap(_width, width, insets.left, insets.right);
    const std::vector<int> rows = sliceMap(_height, height, insets.top, insets.bottom);
    // Every row is copied from the one above or from the source's, pixel by pixel.
    Bitmap result(width, height, Unwritten{});
    const auto cut = [&](int first, int count) {
        for (int y = first; y < first + count; ++y) {
            const auto row = result._pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            // The stretched middle repeats a row of the source many times over. A band's first row is cut afresh, as
            // the one above is another's.
            if (y > first && rows[y] == rows[y - 1]) {
                std::copy_n(row - width, width, row);
                continue;
            }
            for (int x = 0; x < width; ++x) row[x] = at(columns[x], rows[y]);
        }
    };
    if (workers && result._pixels.size() >= kSlicedWorthSharing) {
        workers->forEachBand(height, kSlicedBandRows, cut);
    } else {
        cut(0, height);
    }
    return result;
}

PixelArea Bitmap::visibleArea() const {
    // Only the margins are searched, so that a picture without any is done with at a glance at each row.
    const auto shows = [this](int x, int y) { return at(x, y).a != 0; };
    const auto rowShows = [&](int y) {
        for (int x = 0; x < _width; ++x) {
            if (shows(x, y)) return true;
        }
        return false;
    };
    int top = 0;
    while (top < _height && !rowShows(top)) ++top;
    if (top == _height) return {};
    int bottom = _height;
    while (!rowShows(bottom - 1)) --bottom;
    int left = _width;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < left; ++x) {
            if (shows(x, y)) left = x;
        }
        for (int x = _width - 1; x >= right; --x) {
            if (shows(x, y)) right = x + 1;
        }
    }
    return {left, top, right - left, bottom - top};
}

Bitmap Bitmap::cropped(const PixelArea& area) const {
    if (area.empty()) return {};
    Bitmap result(area.width, area.height);
    result.draw(*this, -area.left, -area.top);
    return result;
}

}  // namespace velmora
