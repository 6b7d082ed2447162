#include "host/gfx/stretched_copy.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {
namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 61;
constexpr SDL_Rect kOutput{0, 0, 400, 240};
/// A picture with translucent edges, of which this part is opaque throughout.
constexpr SDL_Rect kFramed{0, 0, 160, 120};
constexpr SDL_Rect kSolid{10, 12, 140, 100};

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
using Renderer = std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)>;
using Texture = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

/// Every alpha, clear pixels among them, and colours that change down and across, so that a pixel sampled or blended
/// otherwise shows somewhere.
std::vector<std::uint32_t> picture(bool opaque) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t alpha = opaque ? 255 : (3 * x + 11 * y) % 256;
            if (alpha == 0) continue;
            pixels[y * kWidth + x] =
                alpha << 24 | (4u * y + x) % 256 << 16 | (255u - 2 * x % 256) << 8 | (9u * y) % 256;
        }
    }
    return pixels;
}

/// Opaque within `kSolid`, and every alpha around it.
std::vector<std::uint32_t> framed() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kFramed.w) * kFramed.h);
    for (int y = 0; y < kFramed.h; ++y) {
        for (int x = 0; x < kFramed.w; ++x) {
            const SDL_Point at{x, y};
            const std::uint32_t alpha = SDL_PointInRect(&at, &kSolid) ? 255 : (5 * x + 3 * y) % 255;
            pixels[y * kFramed.w + x] = alpha << 24 | (x * 3u) % 256 << 16 | (y * 5u) % 256 << 8 | (x + y) % 256;
        }
    }
    return pixels;
}

/// A software renderer on pixels of its own, with the same pictures as every other.
struct Output {
    Output()
        : pixels(SDL_CreateRGBSurfaceWithFormat(0, kOutput.w, kOutput.h, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(pixels.get()), SDL_DestroyRenderer),
          translucent(made(SDL_PIXELFORMAT_ARGB8888, picture(false))),
          opaque(made(SDL_PIXELFORMAT_RGB888, picture(true))),
          panel(made(SDL_PIXELFORMAT_ARGB8888, framed(), kFramed.w, kFramed.h)),
          group(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kOutput.w,
                                  kOutput.h),
                SDL_DestroyTexture) {}

    Texture made(std::uint32_t format, const std::vector<std::uint32_t>& pixels, int width = kWidth,
                 int height = kHeight) const {
        Texture texture(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_STATIC, width, height),
                        SDL_DestroyTexture);
        SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    }

    /// Onto the output, or onto a picture of a group, whose alpha shows too; beneath, colours that change across.
    void begin(bool ontoGroup) {
        SDL_SetRenderTarget(renderer.get(), ontoGroup ? group.get() : nullptr);
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        for (int x = 0; x < kOutput.w; x += 8) {
            SDL_SetRenderDrawColor(renderer.get(), x, 255 - x, 90, ontoGroup ? x : 255);
            const SDL_Rect band{x, 0, 8, kOutput.h};
            SDL_RenderFillRect(renderer.get(), &band);
        }
    }

    std::vector<std::uint32_t> end() {
        std::vector<std::uint32_t> seen(static_cast<std::size_t>(kOutput.w) * kOutput.h);
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, seen.data(), kOutput.w * 4);
        return seen;
    }

    Surface pixels;
    Renderer renderer;
    Texture translucent;
    Texture opaque;
    Texture panel;
    Texture group;
};

struct Mixing {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color mod{255, 255, 255, 255};

    void setOn(SDL_Texture* texture) const {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
    }
};

enum class Source { translucent, opaque, panel };

/// The renderer's own copy is the reference, to the bit: on the output and on a group's picture, within a clip, for
/// pictures shrunk and enlarged, in part, tinted, faded and added, one of them opaque and faded; over the output's
/// edges, even unmixed or to the nearest pixels; and for a picture whose opaque inside is laid apart.
TEST(StretchedCopyTest, LaysWhatTheRendererLays) {
    struct Case {
        Source source;
        Mixing mixing;
        std::optional<SDL_Rect> part;
        SDL_Rect area;
        SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    };
    const Case cases[] = {
        {Source::translucent, {}, {}, {5, 7, 61, 40}},
        {Source::translucent, {}, {}, {3, 2, 150, 99}},
        {Source::translucent, {.mod = {200, 120, 255, 140}}, SDL_Rect{10, 5, 50, 40}, {20, 30, 77, 31}},
        {Source::translucent, {.blend = SDL_BLENDMODE_ADD}, {}, {40, 10, 120, 70}},
        {Source::opaque, {.mod = {255, 255, 255, 100}}, {}, {9, 9, 130, 50}},
        {Source::translucent, {}, {}, {1, 1, 398, 238}},  // Larger than any before, after smaller ones.
        {Source::translucent, {}, {}, {-20, -9, 230, 135}},
        {Source::translucent, {.mod = {90, 255, 255, 200}}, SDL_Rect{20, 10, 60, 50}, {350, 200, 77, 52}},
        {Source::opaque, {.blend = SDL_BLENDMODE_NONE}, {}, {-7, 50, 70, 40}},
        {Source::translucent, {}, {}, {170, -5, 45, 33}, SDL_ScaleModeNearest},
        {Source::panel, {}, {}, {30, 20, 173, 131}},
        {Source::panel, {}, {}, {5, 3, 391, 233}},
        {Source::panel, {}, SDL_Rect{40, 40, 60, 40}, {10, 10, 300, 200}},  // Five times as large.
        {Source::panel, {}, SDL_Rect{0, 30, 160, 90}, {-40, 100, 330, 180}},
        {Source::panel, {.mod = {255, 255, 255, 200}}, {}, {30, 20, 300, 200}},
    };
    Output byRenderer;
    Output byScratch;
    StretchedCopies copies(byScratch.renderer.get());
    const SDL_Rect clip{1, 1, kOutput.w - 2, kOutput.h - 2};
    for (const bool ontoGroup : {false, true}) {
        for (const Case& copy : cases) {
            const SDL_Rect* part = copy.part ? &*copy.part : nullptr;
            for (Output* output : {&byRenderer, &byScratch}) {
                output->begin(ontoGroup);
                SDL_RenderSetClipRect(output->renderer.get(), &clip);
                SDL_Texture* texture = copy.source == Source::panel    ? output->panel.get()
                                       : copy.source == Source::opaque ? output->opaque.get()
                                                                       : output->translucent.get();
                copy.mixing.setOn(texture);
                SDL_SetTextureScaleMode(texture, copy.scaling);
                if (output == &byRenderer) {
                    SDL_RenderCopy(output->renderer.get(), texture, part, &copy.area);
                } else {
                    EXPECT_TRUE(copies.lay(texture, part, copy.area, copy.source == Source::panel ? &kSolid : nullptr));
                }
                // What the copy set up for itself is undone: the next fill is clipped, and onto the same pixels.
                const SDL_Rect top{0, 0, kOutput.w, 3};
                SDL_SetRenderDrawColor(output->renderer.get(), 255, 255, 255, 255);
                SDL_RenderFillRect(output->renderer.get(), &top);
            }
            std::vector<std::uint32_t> expected = byRenderer.end();
            std::vector<std::uint32_t> seen = byScratch.end();
            int differing = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) differing += seen[i] != expected[i];
            EXPECT_EQ(differing, 0) << ontoGroup << ", " << copy.area.w << "x" << copy.area.h;
        }
    }
}

/// Left to the renderer, having laid nothing, within the output's edges: what it stretches straight onto the output,
/// unmixed or to the nearest pixels, what is not stretched, and what the clip cuts.
TEST(StretchedCopyTest, LeavesToTheRendererWhatNeedsNoScratchOrIsCutByTheClip) {
    Output output;
    StretchedCopies copies(output.renderer.get());
    SDL_Texture* texture = output.translucent.get();
    const Mixing blended;
    const SDL_Rect stretched{10, 10, 50, 30};
    const struct {
        Mixing mixing;
        SDL_Rect area;
        SDL_ScaleMode scaling = SDL_ScaleModeLinear;
        std::optional<SDL_Rect> clip;
    } cases[] = {
        {{.blend = SDL_BLENDMODE_NONE}, stretched},
        {blended, {10, 10, kWidth, kHeight}},
        {blended, stretched, SDL_ScaleModeNearest},
        {blended, stretched, SDL_ScaleModeLinear, SDL_Rect{0, 0, 30, 120}},
        {{.blend = SDL_BLENDMODE_NONE}, {10, 10, kWidth, kHeight + 40}, SDL_ScaleModeLinear, SDL_Rect{0, 0, 200, 50}},
    };
    for (const auto& copy : cases) {
        output.begin(false);
        const std::vector<std::uint32_t> before = output.end();
        copy.mixing.setOn(texture);
        SDL_SetTextureScaleMode(texture, copy.scaling);
        SDL_RenderSetClipRect(output.renderer.get(), copy.clip ? &*copy.clip : nullptr);
        EXPECT_FALSE(copies.lay(texture, nullptr, copy.area)) << copy.area.x << "," << copy.area.w;
        EXPECT_EQ(output.end(), before);
    }
}

/// Stretched and blended here, a few rows at a time, a picture shows what the renderer lays when it copies it: shrunk
/// and enlarged, a side left as it was or made a pixel, over the output's edges, and a picture whose inside is opaque.
TEST(StretchedCopyTest, RowsStretchedHereShowWhatTheRendererLays) {
    const struct {
        Source source;
        SDL_Rect area;
    } cases[] = {
        {Source::translucent, {5, 7, 61, 40}},
        {Source::translucent, {3, 2, 150, 99}},
        {Source::translucent, {20, 30, kWidth, 160}},
        {Source::translucent, {40, 10, 1, 70}},
        {Source::translucent, {-20, -9, 230, 135}},
        {Source::translucent, {350, 200, 77, 52}},
        {Source::translucent, {0, 0, kOutput.w, kOutput.h}},
        {Source::panel, {30, 20, 173, 131}},
        {Source::panel, {-40, 100, 330, 180}},
    };
    constexpr int kBandRows = 7;
    Output byRenderer;
    Output here;
    for (const auto& copy : cases) {
        const bool panel = copy.source == Source::panel;
        byRenderer.begin(false);
        SDL_Texture* texture = panel ? byRenderer.panel.get() : byRenderer.translucent.get();
        Mixing{}.setOn(texture);
        SDL_RenderCopy(byRenderer.renderer.get(), texture, nullptr, &copy.area);

        here.begin(false);
        SDL_RenderFlush(here.renderer.get());
        const std::vector<std::uint32_t> pixels = panel ? framed() : picture(false);
        const int width = panel ? kFramed.w : kWidth;
        const SmoothSide across = smoothSide(width, copy.area.w);
        const SmoothSide down = smoothSide(panel ? kFramed.h : kHeight, copy.area.h);
        SDL_Rect shown{};
        SDL_IntersectRect(&copy.area, &kOutput, &shown);
        const int pitch = here.pixels->pitch / 4;
        auto* const onto = static_cast<std::uint32_t*>(here.pixels->pixels);
        for (int first = 0; first < shown.h; first += kBandRows) {
            const SDL_Rect rows{shown.x - copy.area.x, shown.y - copy.area.y + first, shown.w,
                                std::min(kBandRows, shown.h - first)};
            layStretchedRows(pixels.data(), width, across, down, rows, onto + (shown.y + first) * pitch + shown.x,
                             pitch);
        }
        const std::vector<std::uint32_t> expected = byRenderer.end();
        const std::vector<std::uint32_t> seen = here.end();
        int differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) differing += seen[i] != expected[i];
        EXPECT_EQ(differing, 0) << copy.area.x << "," << copy.area.y << " " << copy.area.w << "x" << copy.area.h;
    }
}

}  // namespace
}  // namespace velmora
