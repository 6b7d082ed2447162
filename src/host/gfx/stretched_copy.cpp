#include "host/gfx/stretched_copy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "host/gfx/plain_copy.h"
#include "host/gfx/workers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {
namespace {

/// An opaque part smaller than this, in pixels, is laid with the rest: laying it apart would save less than the extra
/// copies cost.
constexpr int kInsideWorthLayingApart = 128 * 128;

/// Rows of a stretched picture that one thread lays at a time.
constexpr int kStretchBandRows = 48;

/// About ten seconds of frames: a popup that opens again soon finds its scratch, and one that is done with gives it
/// back.
constexpr std::int64_t kFramesToKeepScratch = 600;

/// How a copy mixes the texture's pixels with what lies beneath.
struct Mixing {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;

    static Mixing of(SDL_Texture* texture) {
        Mixing mixing;
        SDL_GetTextureBlendMode(texture, &mixing.blend);
        SDL_GetTextureColorMod(texture, &mixing.r, &mixing.g, &mixing.b);
        SDL_GetTextureAlphaMod(texture, &mixing.a);
        return mixing;
    }

    bool plain() const { return blend == SDL_BLENDMODE_NONE && (r & g & b & a) == 255; }
    bool blendsAlone() const { return blend == SDL_BLENDMODE_BLEND && (r & g & b & a) == 255; }

    void setOn(SDL_Texture* texture) const {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }
};

/// Fractions of a pixel in the renderer's smoothing: positions are kept in 16.16 fixed point, weights in 7 bits.
constexpr int kWeightBits = 7;
constexpr int kWholeWeight = 1 << kWeightBits;

/// Of the source row's pixels from `from` to `to`, each channel of the top row and of the bottom row weighed down and
/// summed, without rounding: four sixteen-bit channels a pixel. Weighing down first and across after gives, to the bit,
/// what weighing across first gives, as the one rounding comes last; and it weighs each source pixel once, not once
/// for every pixel that samples it.
void weighDown(const std::uint32_t* top, const std::uint32_t* bottom, int down, int from, int to,
               std::uint16_t* weighed) {
    int x = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i topWeight = _mm_set1_epi16(static_cast<short>(kWholeWeight - down));
    const __m128i bottomWeight = _mm_set1_epi16(static_cast<short>(down));
    const auto weigh = [&](__m128i upper, __m128i lower) {
        return _mm_add_epi16(_mm_mullo_epi16(upper, topWeight), _mm_mullo_epi16(lower, bottomWeight));
    };
    for (; x + 3 <= to; x += 4) {
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        auto* into = reinterpret_cast<__m128i*>(weighed + std::ptrdiff_t{4} * (x - from));
        _mm_storeu_si128(into, weigh(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero)));
        _mm_storeu_si128(into + 1, weigh(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero)));
    }
#endif
    for (; x <= to; ++x) {
        for (int shift = 0; shift < 32; shift += 8) {
            const auto channel = [shift](std::uint32_t pixel) { return static_cast<int>(pixel >> shift & 0xFF); };
            weighed[std::ptrdiff_t{4} * (x - from) + shift / 8] =
                static_cast<std::uint16_t>((kWholeWeight - down) * channel(top[x]) + down * channel(bottom[x]));
        }
    }
}

/// Of each pixel of the row from `first` to `last` of the stretched side, its two weighed source pixels weighed
/// across, rounded down once; `from` is the first source pixel of `weighed`.
void weighAcross(const std::uint16_t* weighed, int from, const SmoothSide& across, int first, int last,
                 std::uint32_t* row) {
    const auto at = [&](int column, bool second) {
        const auto& side = second ? across.second : across.first;
        return weighed + std::ptrdiff_t{4} * (side[column] - from);
    };
    int column = first;
#if defined(__SSE2__)
    const auto mixed = [&](int pixel) {
        const int weight = across.weight[pixel];
        const __m128i left = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(pixel, false)));
        const __m128i right = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(pixel, true)));
        // Each channel is at most 255 times the whole weight, which a signed sixteen-bit lane holds.
        const __m128i weights = _mm_set1_epi32(weight << 16 | (kWholeWeight - weight));
        return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(left, right), weights), 2 * kWeightBits);
    };
    for (; column + 1 <= last; column += 2) {
        const __m128i pair = _mm_packs_epi32(mixed(column), mixed(column + 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row + (column - first)), _mm_packus_epi16(pair, pair));
    }
#endif
    for (; column <= last; ++column) {
        const int weight = across.weight[column];
        const std::uint16_t* left = at(column, false);
        const std::uint16_t* right = at(column, true);
        std::uint32_t pixel = 0;
        for (int channel = 0; channel < 4; ++channel) {
            const int value = ((kWholeWeight - weight) * left[channel] + weight * right[channel]) >> (2 * kWeightBits);
            pixel |= static_cast<std::uint32_t>(value & 0xFF) << (8 * channel);
        }
        row[column - first] = pixel;
    }
}

/// Of a stretched copy, the opaque part worth laying unblended.
SDL_Rect insideOf(const SDL_Rect& solid, const SDL_Rect& source, SDL_Point size) {
    const SDL_Rect inside = opaqueWhenStretched(solid, source, size);
    return inside.w * inside.h < kInsideWorthLayingApart ? SDL_Rect{} : inside;
}

}  // namespace

SDL_Rect opaqueWhenStretched(const SDL_Rect& solid, const SDL_Rect& source, SDL_Point size) {
    SDL_Rect within{};
    if (!SDL_IntersectRect(&solid, &source, &within)) return {};
    const double across = static_cast<double>(size.x) / source.w;
    const double down = static_cast<double>(size.y) / source.h;
    // Two source pixels within its edges: a pixel mixes the two source pixels nearest to where it samples, which, when
    // enlarged, may lie most of a source pixel beyond it.
    const auto from = [](int edge, double scale) { return static_cast<int>(std::ceil((edge + 2) * scale)); };
    const auto to = [](int edge, double scale) { return static_cast<int>(std::floor((edge - 2) * scale)); };
    const int left = from(within.x - source.x, across);
    const int top = from(within.y - source.y, down);
    const int right = to(within.x + within.w - source.x, across);
    const int bottom = to(within.y + within.h - source.y, down);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

SmoothSide smoothSide(int picture, int stretched) {
    // The first pixel samples half a step in, that half rounded to the nearest; pixels that sample before the
    // picture's first pixel or past its last but one take the edge's pixel alone.
    const std::int64_t step = (std::int64_t{picture} << 16) / stretched;
    std::int64_t at = (((step << 15) + 0x8000) >> 16) - (1 << 15);
    SmoothSide side;
    for (auto* values : {&side.first, &side.second, &side.weight}) values->resize(static_cast<std::size_t>(stretched));
    for (int i = 0; i < stretched; ++i, at += step) {
        const auto pixel = static_cast<std::size_t>(i);
        const int index = static_cast<int>(at >> 16);
        const bool inside = at >= 0 && index <= picture - 2;
        side.first[pixel] = inside ? index : at < 0 ? 0 : picture - 1;
        side.second[pixel] = inside ? index + 1 : side.first[pixel];
        side.weight[pixel] = inside ? static_cast<int>(at >> (16 - kWeightBits) & (kWholeWeight - 1)) : 0;
    }
    return side;
}

void layStretchedRows(const std::uint32_t* picture, int picturePitch, const SmoothSide& across, const SmoothSide& down,
                      const SDL_Rect& part, std::uint32_t* output, int outputPitch) {
    if (part.w <= 0 || part.h <= 0) return;
    // The source pixels that the part's columns sample, in order, as the stretched side's pixels sample in order.
    const int from = across.first[part.x];
    const int to = across.second[part.x + part.w - 1];
    std::vector<std::uint16_t> weighed(std::size_t{4} * static_cast<std::size_t>(to - from + 1));
    std::vector<std::uint32_t> row(static_cast<std::size_t>(part.w));
    for (int y = 0; y < part.h; ++y) {
        const int at = part.y + y;
        const std::uint32_t* top = picture + static_cast<std::ptrdiff_t>(down.first[at]) * picturePitch;
        const std::uint32_t* bottom = picture + static_cast<std::ptrdiff_t>(down.second[at]) * picturePitch;
        weighDown(top, bottom, down.weight[at], from, to, weighed.data());
        weighAcross(weighed.data(), from, across, part.x, part.x + part.w - 1, row.data());
        layPlainRows(row.data(), 0, output + static_cast<std::ptrdiff_t>(y) * outputPitch, 0, part.w, 1);
    }
}

void layStretchedBands(const std::uint32_t* picture, int picturePitch, const SmoothSide& across, const SmoothSide& down,
                       const SDL_Rect& part, std::uint32_t* output, int outputPitch, Workers& workers) {
    workers.forEachBand(part.h, kStretchBandRows, [&](int first, int count) {
        const SDL_Rect rows{part.x, part.y + first, part.w, count};
        layStretchedRows(picture, picturePitch, across, down, rows,
                         output + static_cast<std::ptrdiff_t>(first) * outputPitch, outputPitch);
    });
}

bool StretchedCopies::lay(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& area, const SDL_Rect* solid) {
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    SDL_ScaleMode scaling = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 ||
        SDL_GetTextureScaleMode(texture, &scaling) != 0) {
        return false;
    }
    const SDL_Rect source = part ? *part : SDL_Rect{0, 0, width, height};
    const Mixing mixing = Mixing::of(texture);
    if ((source.w == area.w && source.h == area.h) || SDL_RectEmpty(&area)) return false;
    // Over the output's edge, the renderer stretches any copy into a surface of its own, and lays that cut.
    if (!crossesEdge(area)) {
        // Unmixed, or to the nearest pixels, it stretches a copy straight onto the output.
        if (scaling != SDL_ScaleModeLinear || mixing.plain()) return false;
        // Cut by the clip, it stretches only the part that shows, which rounds otherwise than the whole cut.
        if (!isWithinClip(area)) return false;
    }
    // While a picture is painted on it, a copy within the picture is left to the renderer.
    const auto found = std::ranges::find(_scratches, format, &Scratch::format);
    if (found != _scratches.end() && found->texture.get() == SDL_GetRenderTarget(_renderer)) return false;
    SDL_Texture* scratch = this->scratch(format, {area.w, area.h}, {source.w, source.h});
    if (!scratch) return false;

    // Unmixed, into the texture's own format, the renderer stretches it straight into the scratch, as into the surface
    // that it would have made.
    SDL_Texture* const outer = SDL_GetRenderTarget(_renderer);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    if (SDL_SetRenderTarget(_renderer, scratch) != 0) return false;
    const SDL_Rect into{0, 0, area.w, area.h};
    Mixing{}.setOn(texture);
    const bool stretchedInto = SDL_RenderCopy(_renderer, texture, &source, &into) == 0;
    mixing.setOn(texture);
    SDL_SetRenderTarget(_renderer, outer);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!stretchedInto) return false;
    mixing.setOn(scratch);
    const SDL_Rect inside = solid && mixing.blendsAlone() ? insideOf(*solid, source, {area.w, area.h}) : SDL_Rect{};
    if (SDL_RectEmpty(&inside)) return SDL_RenderCopy(_renderer, scratch, &into, &area) == 0;
    layInsideApart(_renderer, scratch, inside, area);
    return true;
}

void layInsideApart(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& inside, const SDL_Rect& area,
                    const LaidPart& laid) {
    const auto lay = [&](int left, int top, int right, int bottom, SDL_BlendMode mode) {
        const SDL_Rect part{left, top, right - left, bottom - top};
        if (SDL_RectEmpty(&part)) return;
        const SDL_Rect onto{area.x + left, area.y + top, part.w, part.h};
        SDL_SetTextureBlendMode(texture, mode);
        SDL_RenderCopy(renderer, texture, &part, &onto);
        if (laid) laid(part, onto);
    };
    const int right = inside.x + inside.w;
    const int bottom = inside.y + inside.h;
    lay(inside.x, inside.y, right, bottom, SDL_BLENDMODE_NONE);
    lay(0, 0, area.w, inside.y, SDL_BLENDMODE_BLEND);
    lay(0, bottom, area.w, area.h, SDL_BLENDMODE_BLEND);
    lay(0, inside.y, inside.x, bottom, SDL_BLENDMODE_BLEND);
    lay(right, inside.y, area.w, bottom, SDL_BLENDMODE_BLEND);
}

void StretchedCopies::nextFrame() {
    ++_frame;
    std::erase_if(_scratches, [this](const Scratch& scratch) { return scratch.frame + kFramesToKeepScratch < _frame; });
}

std::size_t StretchedCopies::bytes() const {
    std::size_t bytes = 0;
    for (const Scratch& scratch : _scratches) {
        bytes += static_cast<std::size_t>(scratch.width) * scratch.height * SDL_BYTESPERPIXEL(scratch.format);
    }
    return bytes;
}

SDL_Texture* StretchedCopies::scratch(std::uint32_t format, SDL_Point needed, SDL_Point picture) {
    auto found = std::ranges::find(_scratches, format, &Scratch::format);
    if (found == _scratches.end()) {
        found = _scratches.insert(found, Scratch{.texture = {nullptr, SDL_DestroyTexture}, .format = format});
    }
    Scratch& scratch = *found;
    scratch.frame = _frame;
    if (needed.x <= scratch.width && needed.y <= scratch.height) return scratch.texture.get();
    // Made at once as large as the picture swollen by a tenth, within the output, so that a popup that grows in,
    // overshoots and settles makes it once.
    SDL_Rect bounds;
    SDL_RenderGetViewport(_renderer, &bounds);
    const auto side = [](int need, int picture, int output, int now) {
        return std::max({need, std::min(std::max(need, picture) * 11 / 10, output), now});
    };
    scratch.width = side(needed.x, picture.x, bounds.w, scratch.width);
    scratch.height = side(needed.y, picture.y, bounds.h, scratch.height);
    scratch.texture.reset(
        SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, scratch.width, scratch.height));
    if (!scratch.texture) {
        _scratches.erase(found);
        return nullptr;
    }
    SDL_SetTextureScaleMode(scratch.texture.get(), SDL_ScaleModeLinear);
    return scratch.texture.get();
}

bool StretchedCopies::crossesEdge(const SDL_Rect& area) const {
    SDL_Rect output{};
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &output.w, &output.h);
    } else {
        SDL_GetRendererOutputSize(_renderer, &output.w, &output.h);
    }
    SDL_Rect within{};
    return !SDL_IntersectRect(&area, &output, &within) || !SDL_RectEquals(&within, &area);
}

bool StretchedCopies::isWithinClip(const SDL_Rect& area) const {
    if (!SDL_RenderIsClipEnabled(_renderer)) return true;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    SDL_Rect within{};
    return SDL_IntersectRect(&area, &clip, &within) && SDL_RectEquals(&within, &area);
}

}  // namespace velmora
