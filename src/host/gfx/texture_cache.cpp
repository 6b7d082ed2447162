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

std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> made(SDL_Renderer* renderer, bool opaque,
                                                                    const PixelArea& kept,
                                                                    const std::vector<std::uint32_t>& pixels) {
    // Without an alpha channel, the software renderer lays an opaque texture with a constant alpha several times as
    // fast.
    const auto format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> texture(
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, kept.width, kept.height));
    if (!texture) throw Error(fmt::format("cannot make a texture: {}", SDL_GetError()));
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), kept.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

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
}

const TextureCache::Texture& TextureCache::add(const TextureKey& key, const TexturePixels& pixels) {
    Texture texture{.opaque = pixels.opaque,
                    .width = pixels.width,
                    .height = pixels.height,
                    .kept = pixels.kept,
                    .bytes = pixels.straight.size() * sizeof(std::uint32_t) + kBookkeepingBytes,
                    .lastUsed = _frame};
    if (_keepPixels && !texture.opaque) {
        texture.plain.emplace(pixels.straight, pixels.kept.width, pixels.kept.height);
    } else {
        texture.handle = made(_renderer, texture.opaque, texture.kept, pixels.straight);
    }
    _bytes += texture.bytes;
    ++_additions;
    return _textures.emplace(key, std::move(texture)).first->second;
}

SDL_Texture* TextureCache::handleOf(const Texture& texture) {
    if (!texture.handle) {
        // From now on the renderer lays it: a picture faded, turned or drawn into another is seldom laid plainly.
        texture.handle = made(_renderer, texture.opaque, texture.kept, texture.plain->unpacked());
        texture.plain.reset();
    }
    return texture.handle.get();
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
