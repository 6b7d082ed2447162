#pragma once

// What the canvas's own files share: the steps that a frame is made of, and the arithmetic of pixel areas.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "host/gfx/rounding.h"
#include "host/gfx/sdl_canvas.h"

namespace velmora {

/// As `SDL_IntersectRect`, `both` may be either of the others, without a call to the library: a frame meets thousands
/// of pairs.
inline bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& both) {
    if (SDL_RectEmpty(&a) || SDL_RectEmpty(&b)) {
        both.w = both.h = 0;
        return false;
    }
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    both = SDL_Rect{left, top, std::min(a.x + a.w, b.x + b.w) - left, std::min(a.y + a.h, b.y + b.h) - top};
    return !SDL_RectEmpty(&both);
}

inline SDL_Rect snapped(const Rect& rect) {
    const int left = nearestWhole(rect.x);
    const int top = nearestWhole(rect.y);
    return {left, top, nearestWhole(rect.right()) - left, nearestWhole(rect.top()) - top};
}

/// Where the texture's own pixels land when the whole picture fills `area`.
inline SDL_Rect keptPart(const TextureCache::Texture& texture, const SDL_Rect& area) {
    const PixelArea& kept = texture.kept;
    // Most pictures are laid at one pixel a pixel, where each edge below comes out whole: a float holds the product of
    // two sides up to this exactly.
    constexpr int kExactSide = 4096;
    if (area.w == texture.width && area.h == texture.height && area.w <= kExactSide && area.h <= kExactSide) {
        return {area.x + kept.left, area.y + kept.top, kept.width, kept.height};
    }
    const auto edge = [](int from, int length, int whole, int at) {
        return from + nearestWhole(static_cast<float>(at) * length / whole);
    };
    const int left = edge(area.x, area.w, texture.width, kept.left);
    const int top = edge(area.y, area.h, texture.height, kept.top);
    return {left, top, edge(area.x, area.w, texture.width, kept.left + kept.width) - left,
            edge(area.y, area.h, texture.height, kept.top + kept.height) - top};
}

inline SDL_Rect toSdl(const PixelArea& area) { return {area.left, area.top, area.width, area.height}; }
inline PixelArea fromSdl(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

/// One call to the renderer.
struct SdlCanvas::Step {
    enum class Kind { copy, turnedCopy, sector, fill, clip, whole };

    Kind kind = Kind::copy;
    /// Null while the picture is being waited for; the key finds it then.
    const TextureCache::Texture* texture = nullptr;
    TextureKey key;
    /// A fill's colour is the tint.
    Paint paint;
    /// Of a copy, a fill or a clip.
    SDL_Rect area{};
    /// Of a copy, the part of the texture that it lays; all of it when empty.
    SDL_Rect part{};
    SDL_FRect turnedArea{};
    double angle = 0;
    std::vector<SDL_Vertex> fan;
    /// Of a whole, its entry.
    const void* whole = nullptr;

    /// Whether it lays a picture of the cache, and nothing while that is not at hand.
    bool laysPicture() const { return kind == Kind::copy || kind == Kind::turnedCopy || kind == Kind::sector; }

    /// Whether the two lay the same pixels in the same place.
    bool isLike(const Step& other) const {
        const auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return SDL_RectEquals(&p, &q) == SDL_TRUE; };
        const auto sameVertex = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return p.position.x == q.position.x && p.position.y == q.position.y && p.color.r == q.color.r &&
                   p.color.g == q.color.g && p.color.b == q.color.b && p.color.a == q.color.a &&
                   p.tex_coord.x == q.tex_coord.x && p.tex_coord.y == q.tex_coord.y;
        };
        return kind == other.kind && key == other.key && paint == other.paint && sameRect(area, other.area) &&
               sameRect(part, other.part) && turnedArea.x == other.turnedArea.x && turnedArea.y == other.turnedArea.y &&
               turnedArea.w == other.turnedArea.w && turnedArea.h == other.turnedArea.h && angle == other.angle &&
               whole == other.whole && std::ranges::equal(fan, other.fan, sameVertex);
    }
};

/// Of the memory that the processor reads in one go.
inline constexpr std::size_t kCacheLine = 64;

/// Asks for that many lines from `at` on, each in a statement of its own: a loop that does nothing but ask for memory
/// is work without effect to the compiler, which leaves it out where it is inlined in a loop.
template <std::size_t... line>
void readyLines(const char* at, std::index_sequence<line...>) {
    (__builtin_prefetch(at + line * kCacheLine), ...);
}

/// Asks for what a step is about to read of its picture: a frame reads each of its pictures for the first time since
/// the last one, whose laying passed more memory through the caches than they hold, and would otherwise wait for each
/// in turn. Asked a few steps ahead, it comes while those lay.
inline void readySoon(const TextureCache::Texture* picture, bool forWriting = false) {
    if (!picture) return;
    const auto* at = reinterpret_cast<const char*>(picture);
    if (forWriting) {
        __builtin_prefetch(at, 1);
        return;
    }
    readyLines(at, std::make_index_sequence<(sizeof(TextureCache::Texture) + kCacheLine - 1) / kCacheLine>{});
}

/// As `readySoon`, of a step, which a frame's laying has passed out of the caches by the time that it comes to it: all
/// the lines that it may reach into, wherever in a line it starts.
template <class Object>
void readyStepSoon(const Object* step) {
    readyLines(reinterpret_cast<const char*>(step), std::make_index_sequence<sizeof(Object) / kCacheLine + 1>{});
}

/// As `readySoon`, of the pixels that the canvas lays itself; the picture's own fields should be at hand by then.
inline void readyPlainSoon(const TextureCache::Texture* picture) {
    if (picture && picture->plain) __builtin_prefetch(picture->plain.get());
}

inline const TextureCache::Texture* SdlCanvas::pictureOf(const Step& step) {
    return step.texture ? step.texture : _textures.find(step.key);
}

struct SdlCanvas::PlainLaying {
    /// Held, as a step laid beneath a group painted ahead may hand the picture to the renderer meanwhile.
    std::shared_ptr<const PlainPicture> picture;
    /// In pixels of the group's area: where the picture's part lands, and the clip that holds then.
    SDL_Rect laid;
    SDL_Rect clip;
    /// The corner of that part, in the picture's own pixels.
    int partX, partY;
};

struct SdlCanvas::PaintingAhead {
    const Whole* whole;
    std::vector<PlainLaying> layings;
    /// Of each band of rows.
    std::vector<char> opaqueBands;
    std::vector<SolidRun> runs;
    Workers::Started bands;
};

}  // namespace velmora
