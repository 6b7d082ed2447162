#include "host/gfx/texture_cache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "base/error.h"

namespace velmora {
namespace {

/// What a texture costs beyond its pixels, so that tiny ones cannot pile up without end.
constexpr std::size_t kBookkeepingBytes = 1024;
/// A picture narrower or lower than this hides too little of what lies beneath it to be worth the search.
constexpr int kLeastSolidSide = 48;
/// The tops and bottoms tried for the rectangle, on each side of the middle row.
constexpr int kSolidTries = 32;

/// What the renderer's texture of a picture takes.
std::size_t handleBytes(const TextureCache::Texture& texture) {
    return static_cast<std::size_t>(texture.kept.width) * texture.kept.height * sizeof(std::uint32_t);
}

}  // namespace

SolidRun solidRunOf(std::span<const std::uint32_t> row) {
    const auto solid = [&row](std::size_t x) { return row[x] >> 24 == 0xFF; };
    const std::size_t middle = row.size() / 2;
    if (row.empty() || !solid(middle)) return {};
    std::size_t left = middle;
    while (left >= kOpaqueRun && allOpaque(&row[left - kOpaqueRun])) left -= kOpaqueRun;
    while (left > 0 && solid(left - 1)) --left;
    std::size_t right = middle + 1;
    while (right + kOpaqueRun <= row.size() && allOpaque(&row[right])) right += kOpaqueRun;
    while (right < row.size() && solid(right)) ++right;
    return {static_cast<int>(left), static_cast<int>(right)};
}

/// Each row's opaque run through the middle column is found once, and only for the rows about the middle whose
/// middle pixel is opaque: no others count.
PixelArea solidArea(std::span<const std::uint32_t> pixels, int width, int height) {
    if (width < kLeastSolidSide || height < kLeastSolidSide) return {};
    const auto row = [&](int y) {
        return pixels.subspan(static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width));
    };
    const auto solid = [](const SolidRun& run) { return run.to > run.from; };
    std::vector<SolidRun> runs(static_cast<std::size_t>(height));
    const int middleY = height / 2;
    runs[middleY] = solidRunOf(row(middleY));
    for (int y = middleY - 1; y >= 0 && solid(runs[y + 1]); --y) runs[y] = solidRunOf(row(y));
    for (int y = middleY + 1; y < height && solid(runs[y - 1]); ++y) runs[y] = solidRunOf(row(y));
    return solidAreaOf(runs, width);
}

/// A rectangle is as wide as the narrowest run of its rows.
PixelArea solidAreaOf(std::span<const SolidRun> runs, int width) {
    const int height = static_cast<int>(runs.size());
    if (width < kLeastSolidSide || height < kLeastSolidSide) return {};
    const auto solid = [&runs](int y) { return runs[y].to > runs[y].from; };
    const int middleY = height / 2;
    if (!solid(middleY)) return {};
    int top = middleY;
    while (top > 0 && solid(top - 1)) --top;
    int bottom = middleY + 1;
    while (bottom < height && solid(bottom)) ++bottom;

    // Of the rows from the middle up to y, and from it down to y.
    std::vector<int> upFrom(runs.size()), upTo(runs.size());
    for (int y = top; y < bottom; ++y) {
        upFrom[y] = runs[y].from;
        upTo[y] = runs[y].to;
    }
    std::vector<int> downFrom(upFrom), downTo(upTo);
    for (int y = middleY - 1; y >= top; --y) {
        upFrom[y] = std::max(runs[y].from, upFrom[y + 1]);
        upTo[y] = std::min(runs[y].to, upTo[y + 1]);
    }
    for (int y = middleY + 1; y < bottom; ++y) {
        downFrom[y] = std::max(runs[y].from, downFrom[y - 1]);
        downTo[y] = std::min(runs[y].to, downTo[y - 1]);
    }
    PixelArea best;
    const auto tries = [](int first, int last) {
        std::vector<int> rows;
        for (int i = 0; i <= kSolidTries; ++i) rows.push_back(first + (last - first) * i / kSolidTries);
        return rows;
    };
    for (const int upper : tries(top, middleY)) {
        for (const int lower : tries(middleY, bottom - 1)) {
            const int left = std::max(upFrom[upper], downFrom[lower]);
            const int right = std::min(upTo[upper], downTo[lower]);
            const PixelArea area{left, upper, right - left, lower + 1 - upper};
            if (area.width * area.height > best.width * best.height) best = area;
        }
    }
    return best.width >= kLeastSolidSide && best.height >= kLeastSolidSide ? best : PixelArea{};
}

namespace {

std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> made(SDL_Renderer* renderer, bool opaque,
                                                                    const PixelArea& kept,
                                                                    std::span<const std::uint32_t> pixels,
                                                                    bool lockable) {
    // Without an alpha channel, the software renderer lays an opaque texture with a constant alpha several times as
    // fast. A lockable one lets the canvas read its pixels where they are, to copy them itself; other renderers would
    // keep a second copy of its pixels for that.
    const auto format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    const auto access = lockable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    std::unique_ptr<SDL_Texture, TextureCache::Texture::Destroyer> texture(
        SDL_CreateTexture(renderer, format, access, kept.width, kept.height));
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

const TextureCache::Texture* TextureCache::find(const TextureKey& key, Found* found) {
    const auto entry = _textures.find(key);
    if (entry == _textures.end()) return nullptr;
    entry->second.lastUsed = _frame;
    entry->second.ahead = false;
    if (found) {
        found->_key = key;
        found->_texture = &entry->second;
        found->_drops = _drops;
    }
    return &entry->second;
}

const TextureCache::Texture* TextureCache::findAgain(const TextureKey& key, const Found& found) {
    if (!found._texture || found._drops != _drops || found._key != key) return nullptr;
    found._texture->lastUsed = _frame;
    found._texture->ahead = false;
    return found._texture;
}

bool TextureCache::has(const TextureKey& key, Found* found) {
    const auto entry = _textures.find(key);
    if (entry == _textures.end()) {
        ++_missedAhead;
        return false;
    }
    entry->second.lastUsed = _frame;
    if (_foundAhead) _foundAhead->push_back(&entry->second);
    if (found) {
        found->_key = key;
        found->_texture = &entry->second;
        found->_drops = _drops;
    }
    return true;
}

bool TextureCache::hasAgain(const TextureKey& key, const Found& found) {
    if (!found._texture || found._drops != _drops || found._key != key) return false;
    found._texture->lastUsed = _frame;
    if (_foundAhead) _foundAhead->push_back(found._texture);
    return true;
}

void TextureCache::readySoon(const Found& found) {
    // Written to as it is found.
    if (found._texture) __builtin_prefetch(found._texture, 1);
}

void TextureCache::useAgain(const Texture& texture, bool shown) {
    // Only the cache hands them out, from pictures that it holds as its own.
    auto& held = const_cast<Texture&>(texture);
    held.lastUsed = _frame;
    if (shown) held.ahead = false;
}

namespace {

TextureKey withoutSize(TextureKey key) {
    key.width = key.height = 0;
    return key;
}

}  // namespace

const TextureCache::Texture* TextureCache::findNearInSize(TextureKey& key, float shrink, float enlarge) {
    const auto sizes = _sizes.find(withoutSize(key));
    if (sizes == _sizes.end()) return nullptr;
    // How much larger a texture is than the picture that it would stand in for, as a logarithm.
    const auto larger = [&key](int width) {
        return std::log(static_cast<float>(width) / static_cast<float>(key.width));
    };
    const auto distance = [&key, &larger](std::pair<int, int> size) {
        return std::max(std::abs(larger(size.first)),
                        std::abs(std::log(static_cast<float>(size.second) / static_cast<float>(key.height))));
    };
    const std::pair<int, int>* nearest = nullptr;
    for (const std::pair<int, int>& size : sizes->second) {
        if (size.first <= 0 || size.second <= 0) continue;
        if (larger(size.first) < -std::log(enlarge) || larger(size.first) > std::log(shrink)) continue;
        if (nearest && distance(size) >= distance(*nearest)) continue;
        nearest = &size;
    }
    if (!nearest) return nullptr;
    key.width = nearest->first;
    key.height = nearest->second;
    Texture& texture = _textures.at(key);
    texture.lastUsed = _frame;
    texture.ahead = false;
    return &texture;
}

std::unordered_map<TextureKey, TextureCache::Texture, TextureKey::Hash>::iterator TextureCache::drop(
    std::unordered_map<TextureKey, Texture, TextureKey::Hash>::iterator entry) {
    const auto sizes = _sizes.find(withoutSize(entry->first));
    std::erase(sizes->second, std::pair{entry->first.width, entry->first.height});
    if (sizes->second.empty()) _sizes.erase(sizes);
    _bytes -= entry->second.bytes;
    ++_drops;
    return _textures.erase(entry);
}

TexturePixels::TexturePixels(const Bitmap& bitmap, bool whole, bool plain, Workers* workers)
    : width(bitmap.width()), height(bitmap.height()), kept{0, 0, width, height} {
    const PixelArea visible = whole ? kept : bitmap.visibleArea();
    if (!visible.empty()) kept = visible;
    straight.resize(static_cast<std::size_t>(kept.width) * kept.height);
    bitmap.straightPixels(kept, straight, workers);
    opaque = std::ranges::all_of(straight, [](std::uint32_t pixel) { return pixel >> 24 == 255; });
    if (opaque) return;
    solid = solidArea(straight, kept.width, kept.height);
    if (plain) this->plain.emplace(straight, kept.width, kept.height, workers);
}

const TextureCache::Texture& TextureCache::add(const TextureKey& key, TexturePixels pixels, bool ahead) {
    Texture texture{.lastUsed = ahead ? _frame - 1 : _frame,
                    .kept = pixels.kept,
                    .solid = pixels.solid,
                    .width = pixels.width,
                    .height = pixels.height,
                    .opaque = pixels.opaque,
                    .ahead = ahead,
                    .bytes = pixels.straight.size() * sizeof(std::uint32_t) + kBookkeepingBytes};
    if (_keepPixels && !texture.opaque) {
        if (!pixels.plain) pixels.plain.emplace(pixels.straight, pixels.kept.width, pixels.kept.height);
        texture.plain = std::make_shared<const PlainPicture>(*std::move(pixels.plain));
        // The rows that repeat the one above, as a panel's stretched middle, are held once.
        texture.bytes -= texture.plain->sharedPixels() * sizeof(std::uint32_t);
    } else {
        texture.handle = made(_renderer, texture.opaque, texture.kept, pixels.straight, texture.opaque && _keepPixels);
    }
    _bytes += texture.bytes;
    ++_additions;
    const auto [entry, added] = _textures.emplace(key, std::move(texture));
    if (added) _sizes[withoutSize(key)].emplace_back(key.width, key.height);
    return entry->second;
}

SDL_Texture* TextureCache::handleOf(const Texture& texture, bool keepPixels) {
    if (!texture.handle) {
        if (keepPixels) makeRoom(handleBytes(texture), _keptBeside);
        texture.handle = made(_renderer, texture.opaque, texture.kept, texture.plain->unpacked(), false);
        // From now on the renderer lays it: a picture faded, turned or stretched is seldom laid plainly. Kept both
        // ways, it takes the texture's memory beside that of its pixels.
        if (keepPixels) {
            texture.bytes += handleBytes(texture);
            _bytes += handleBytes(texture);
        } else {
            // The texture holds every row, those that the pixels shared among them too.
            _bytes -= texture.bytes;
            texture.bytes = handleBytes(texture) + kBookkeepingBytes;
            _bytes += texture.bytes;
            // Kept until the next frame has ended, as the copies that the canvas records name them.
            _givenUp.push_back(std::move(texture.plain));
        }
    }
    texture.handleUsed = _frame;
    return texture.handle.get();
}

void TextureCache::laidPlainly(const Texture& texture) { dropIdleHandle(texture); }

void TextureCache::dropUnused() {
    shrinkTo(0, _frame);
    for (const auto& [key, texture] : _textures) dropIdleHandle(texture);
}

void TextureCache::dropIdleHandle(const Texture& texture) {
    if (!texture.handle || !texture.plain || texture.handleUsed + 1 >= _frame) return;
    texture.handle.reset();
    texture.bytes -= handleBytes(texture);
    _bytes -= handleBytes(texture);
}

void TextureCache::release(TextureKey::Kind kind, std::size_t source) {
    if (std::ranges::find(_released, std::pair{kind, source}) == _released.end()) _released.emplace_back(kind, source);
}

void TextureCache::keepWhileUsed(TextureKey::Kind kind, std::size_t source) {
    const auto found = std::ranges::find_if(
        _brief, [kind, source](const Brief& brief) { return brief.kind == kind && brief.source == source; });
    if (found != _brief.end()) {
        found->frame = _frame;
    } else {
        _brief.push_back({kind, source, _frame});
    }
}

void TextureCache::nextFrame(std::size_t keptBeside) {
    _givenUpEarlier.clear();
    std::swap(_givenUp, _givenUpEarlier);
    std::erase_if(_brief, [this](const Brief& brief) {
        if (brief.frame >= _frame) return false;
        release(brief.kind, brief.source);
        return true;
    });
    if (!_released.empty()) dropReleased();
    // Making room well below the budget spares a sort on each of the following frames.
    _keptBeside = keptBeside;
    if (_bytes + keptBeside > _budget) shrinkTo(std::max(_budget / 4 * 3, keptBeside) - keptBeside, _frame);
    ++_frame;
}

void TextureCache::makeRoom(std::size_t incoming, std::size_t keptBeside) {
    if (_bytes + keptBeside + incoming <= _budget) return;
    shrinkTo(std::max(_budget / 4 * 3, keptBeside + incoming) - keptBeside - incoming, _frame - 1);
}

void TextureCache::dropReleased() {
    for (auto entry = _textures.begin(); entry != _textures.end();) {
        const auto& [key, texture] = *entry;
        const bool released = std::ranges::find(_released, std::pair{key.kind, key.source}) != _released.end();
        if (!released || texture.lastUsed >= _frame) {
            ++entry;
            continue;
        }
        entry = drop(entry);
    }
    _released.clear();
}

void TextureCache::keepLong(const TextureKey& key) {
    if (std::ranges::find(_lasting, key) == _lasting.end()) _lasting.push_back(key);
}

void TextureCache::shrinkTo(std::size_t bytes, std::int64_t usedBefore) {
    std::vector<decltype(_textures)::iterator> idle;
    for (auto entry = _textures.begin(); entry != _textures.end(); ++entry) {
        if (entry->second.lastUsed < usedBefore) idle.push_back(entry);
    }
    std::ranges::sort(idle, {}, [this](const auto& entry) {
        const bool lasting = std::ranges::find(_lasting, entry->first) != _lasting.end();
        return std::tuple{lasting, entry->second.ahead, entry->second.lastUsed};
    });
    for (const auto& entry : idle) {
        if (_bytes <= bytes) break;
        drop(entry);
    }
}

}  // namespace velmora
