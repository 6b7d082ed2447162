#include "host/gfx/texture_cache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "base/error.h"

namespace velmora {
namespace {

/// What a texture costs beyond its pixels, so that tiny ones cannot pile up without end.
constexpr std::size_t kBookkeepingBytes = 1024;
/// Below this many pixels, laying an opaque inside apart saves less than the extra copies cost.
constexpr int kInsideWorthIt = 128 * 128;

/// The columns of a row that are opaque, on either side of a middle one.
struct Run {
    int left = 0;
    int right = 0;

    int width() const { return right - left; }
    Run within(const Run& other) const { return {std::max(left, other.left), std::min(right, other.right)}; }
};

}  // namespace

std::size_t TextureKey::Hash::operator()(const TextureKey& key) const {
    constexpr std::size_t kPrime = 1000003;
    std::size_t hash = key.source;
    for (const std::size_t part : {std::size_t{std::bit_cast<std::uint32_t>(key.color)},
                                   std::size_t{std::bit_cast<std::uint32_t>(key.box.width)},
                                   static_cast<std::size_t>(key.width), static_cast<std::size_t>(key.height)}) {
        hash = hash * kPrime ^ part;
    }
    return hash;
}

void TextureCache::Texture::Destroyer::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

const TextureCache::Texture* TextureCache::find(const TextureKey& key) {
    const auto found = _textures.find(key);
    if (found == _textures.end()) return nullptr;
    found->second.lastUsed = _frame;
    return &found->second;
}

/// Grows a box row by row from the middle one, each time on the side that keeps it wider, and answers the largest that
/// it passes: for a panel with rounded corners, the whole of it short of those.
PixelArea opaqueInside(std::span<const std::uint32_t> pixels, int width, int height) {
    if (width * height < kInsideWorthIt) return {};
    const int middle = width / 2;
    const auto opaque = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x] >> 24 == 255; };
    const auto runOf = [&](int y) {
        if (y < 0 || y >= height || !opaque(middle, y)) return Run{};
        Run run{middle, middle + 1};
        while (run.left > 0 && opaque(run.left - 1, y)) --run.left;
        while (run.right < width && opaque(run.right, y)) ++run.right;
        return run;
    };
    int top = height / 2;
    int bottom = top + 1;
    Run columns = runOf(top);
    PixelArea best{columns.left, top, columns.width(), 1};
    Run above = runOf(top - 1);
    Run below = runOf(bottom);
    while (true) {
        const Run up = above.within(columns);
        const Run down = below.within(columns);
        if (up.width() <= 0 && down.width() <= 0) break;
        if (up.width() >= down.width()) {
            columns = up;
            above = runOf(--top - 1);
        } else {
            columns = down;
            below = runOf(++bottom);
        }
        if (columns.width() * (bottom - top) > best.width * best.height) {
            best = {columns.left, top, columns.width(), bottom - top};
        }
    }
    // Half the picture at least, or the copies that lay the rest cost more than they save.
    const int area = best.width * best.height;
    return area >= kInsideWorthIt && 2 * area >= width * height ? best : PixelArea{};
}

TexturePixels::TexturePixels(const Bitmap& bitmap, bool whole)
    : width(bitmap.width()), height(bitmap.height()), kept{0, 0, width, height} {
    const PixelArea visible = whole ? kept : bitmap.visibleArea();
    if (!visible.empty() && visible != kept) {
        const Bitmap cropped = bitmap.cropped(visible);
        kept = visible;
        straight = cropped.straightPixels();
        opaque = cropped.opaque();
    } else {
        straight = bitmap.straightPixels();
        opaque = bitmap.opaque();
    }
    if (!opaque) inside = opaqueInside(straight, kept.width, kept.height);
}

const TextureCache::Texture& TextureCache::add(const TextureKey& key, const TexturePixels& pixels) {
    Texture texture{.opaque = pixels.opaque,
                    .width = pixels.width,
                    .height = pixels.height,
                    .kept = pixels.kept,
                    .inside = pixels.inside,
                    .bytes = pixels.straight.size() * sizeof(std::uint32_t) + kBookkeepingBytes,
                    .lastUsed = _frame};
    // Without an alpha channel, the software renderer lays an opaque texture with a constant alpha several times as
    // fast.
    const auto format = texture.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    texture.handle.reset(
        SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, pixels.kept.width, pixels.kept.height));
    if (!texture.handle) throw Error(fmt::format("cannot make a texture: {}", SDL_GetError()));
    SDL_UpdateTexture(texture.handle.get(), nullptr, pixels.straight.data(), pixels.kept.width * sizeof(std::uint32_t));
    SDL_SetTextureScaleMode(texture.handle.get(), SDL_ScaleModeLinear);
    _bytes += texture.bytes;
    ++_additions;
    return _textures.emplace(key, std::move(texture)).first->second;
}

void TextureCache::nextFrame() {
    // Making room well below the budget spares a sort on each of the following frames.
    if (_bytes > _budget) shrinkTo(_budget / 4 * 3);
    ++_frame;
}

void TextureCache::shrinkTo(std::size_t bytes) {
    std::vector<decltype(_textures)::iterator> idle;
    for (auto entry = _textures.begin(); entry != _textures.end(); ++entry) {
        if (entry->second.lastUsed < _frame) idle.push_back(entry);
    }
    std::ranges::sort(idle, {}, [](const auto& entry) { return entry->second.lastUsed; });
    for (const auto& entry : idle) {
        if (_bytes <= bytes) break;
        _bytes -= entry->second.bytes;
        _textures.erase(entry);
    }
}

}  // namespace velmora
