#include "host/gfx/turned_copy.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/gfx/workers.h"

namespace velmora {
namespace {

constexpr int kSide = 160;
constexpr int kWidth = 31;
constexpr int kHeight = 70;

/// A picture with clear and half-clear parts, whose colours change across it and down it, so that a texel taken from
/// the wrong place or blended wrongly shows.
std::vector<std::uint32_t> stripes(bool opaque) {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t alpha = opaque ? 255 : x < 3 ? 0 : y % 20 < 10 ? 255 : 40 + 5 * x;
            pixels[y * kWidth + x] = alpha << 24 | (8u * x) << 16 | (3u * y) << 8 | (y % 7 == 0 ? 255u : 60u);
        }
    }
    return pixels;
}

/// A background with an alpha of its own, as a picture being drawn as one has, which changes smoothly so that
/// neighbouring pixels blend alike.
std::vector<std::uint32_t> background() {
    std::vector<std::uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixels[y * kSide + x] = (96u + y) << 24 | (x * 255u / kSide) << 16 | (y * 255u / kSide) << 8 | 90u;
        }
    }
    return pixels;
}

struct Surface {
    explicit Surface(const std::vector<std::uint32_t>& pixels, std::uint32_t format = SDL_PIXELFORMAT_ARGB8888)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, format), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {
        std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(surface->pixels));
    }
    std::uint32_t at(int x, int y) const { return static_cast<const std::uint32_t*>(surface->pixels)[y * kSide + x]; }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
};

int largestDifference(std::uint32_t p, std::uint32_t q) {
    int largest = 0;
    for (const int shift : {0, 8, 16, 24})
        largest = std::max(largest, std::abs(int(p >> shift & 255) - int(q >> shift & 255)));
    return largest;
}

struct Case {
    double degrees;
    TurnedCopy::Blend blend;
    Color tint;
    /// Of the box that the picture fills, in output pixels.
    float across;
    float down;
};

/// Whether a pixel near that one in the picture shows that colour: the renderer takes the texel under a pixel with
/// its own rounding, which may pick the neighbour.
bool showsNearby(const Surface& picture, int x, int y, std::uint32_t color) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = std::clamp(x + dx, 0, kSide - 1);
            const int py = std::clamp(y + dy, 0, kSide - 1);
            if (largestDifference(picture.at(px, py), color) <= 2) return true;
        }
    }
    return false;
}

/// The renderer's own turn is the reference: the two may part by a pixel's rounding, and otherwise only on the
/// picture's edge.
TEST(TurnedCopyTest, LaysWhatTheRendererLays) {
    using Blend = TurnedCopy::Blend;
    const Case cases[] = {
        {30, Blend::blend, {}, kWidth, kHeight},
        {-75, Blend::add, {255, 255, 255, 90}, kWidth, kHeight},
        {135, Blend::blend, {200, 120, 255, 160}, kWidth, kHeight},
        {90, Blend::none, {}, kWidth, kHeight},
        {200, Blend::add, {}, 46.5f, 105},        // Enlarged by half.
        {12, Blend::blend, {}, 31.6f, 70.8f},     // As a picture rasterised to whole pixels shows.
        {30, Blend::plain, {}, kWidth, kHeight},  // On an output without an alpha, which is left out.
    };
    for (const Case& test : cases) {
        const bool plain = test.blend == Blend::plain;
        std::vector<std::uint32_t> under = background();
        if (plain) {
            for (std::uint32_t& pixel : under) pixel &= 0x00FFFFFF;
        }
        // The canvas replaces what is there only with an opaque picture.
        const std::vector<std::uint32_t> picture = stripes(test.blend == Blend::none);
        Surface reference(under, plain ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
        std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture(
            SDL_CreateTexture(reference.renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth,
                              kHeight),
            SDL_DestroyTexture);
        SDL_UpdateTexture(texture.get(), nullptr, picture.data(), kWidth * 4);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture.get(), test.blend == Blend::add    ? SDL_BLENDMODE_ADD
                                               : test.blend == Blend::none ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture.get(), test.tint.r, test.tint.g, test.tint.b);
        SDL_SetTextureAlphaMod(texture.get(), test.tint.a);
        const SDL_FRect area{60.25f, 45.5f, test.across, test.down};
        const SDL_FPoint middle{test.across / 2, test.down * 0.4f};
        SDL_RenderCopyExF(reference.renderer.get(), texture.get(), nullptr, &area, test.degrees, &middle,
                          SDL_FLIP_NONE);
        SDL_RenderFlush(reference.renderer.get());
        if (plain) {
            auto* pixels = static_cast<std::uint32_t*>(reference.surface->pixels);
            std::for_each(pixels, pixels + kSide * kSide, [](std::uint32_t& pixel) { pixel &= 0x00FFFFFF; });
        }

        const TurnedCopy copy{.pixels = picture,
                              .width = kWidth,
                              .height = kHeight,
                              .left = area.x,
                              .top = area.y,
                              .across = area.w,
                              .down = area.h,
                              .pivotX = area.x + middle.x,
                              .pivotY = area.y + middle.y,
                              .degrees = test.degrees,
                              .blend = test.blend,
                              .tint = test.tint};
        std::vector<std::uint32_t> laid = under;
        copy.layOn({0, 0, kSide, kSide}, laid);
        if (plain) {
            for (std::uint32_t& pixel : laid) pixel &= 0x00FFFFFF;
        }
        const PixelArea reach = copy.reach();

        int changed = 0;
        int parted = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const std::uint32_t seen = reference.at(x, y);
                if (seen != under[y * kSide + x]) {
                    ++changed;
                    // The renderer may round a pixel further.
                    EXPECT_TRUE(x >= reach.left - 1 && x <= reach.left + reach.width && y >= reach.top - 1 &&
                                y <= reach.top + reach.height)
                        << test.degrees << ": " << x << "," << y << " lies beyond the reach";
                }
                if (!showsNearby(reference, x, y, laid[y * kSide + x])) ++parted;
            }
        }
        // The picture covers some two thousand pixels; its edge, some two hundred, where the two round apart.
        EXPECT_GT(changed, 800) << test.degrees;
        EXPECT_LT(parted, changed / 10) << test.degrees << " parts on " << parted << " of " << changed;
    }
}

/// A copy wholly beside the area, or of nothing, leaves the area as it was.
TEST(TurnedCopyTest, LaysNothingBesideItsReach) {
    const std::vector<std::uint32_t> picture = stripes(false);
    TurnedCopy copy{.pixels = picture,
                    .width = kWidth,
                    .height = kHeight,
                    .left = 500,
                    .top = 500,
                    .across = kWidth,
                    .down = kHeight,
                    .pivotX = 515,
                    .pivotY = 535,
                    .degrees = 45};
    std::vector<std::uint32_t> laid = background();
    copy.layOn({0, 0, kSide, kSide}, laid);
    EXPECT_EQ(laid, background());
    copy.across = 0;
    copy.layOn({400, 400, kSide, kSide}, laid);
    EXPECT_EQ(laid, background());
}

/// A large copy laid in bands of rows on several threads lays each pixel as it is laid alone, at the bands' seams too.
TEST(TurnedCopyTest, LaidInBandsSideBySideItLaysWhatItLaysAlone) {
    constexpr int kWide = 300;
    constexpr int kHigh = 290;
    const std::vector<std::uint32_t> picture = stripes(false);
    Workers workers(4);
    for (const TurnedCopy::Blend blend : {TurnedCopy::Blend::plain, TurnedCopy::Blend::add}) {
        const TurnedCopy copy{.pixels = picture,
                              .width = kWidth,
                              .height = kHeight,
                              .left = 60.5f,
                              .top = 4,
                              .across = 8.5f * kWidth,
                              .down = 4.2f * kHeight,
                              .pivotX = 150,
                              .pivotY = 140,
                              .degrees = 33,
                              .blend = blend};
        // Rows for several bands, not a whole number of them, inset from the output's corner.
        const PixelArea area{3, 5, kWide - 3, kHigh - 5};
        std::vector<std::uint32_t> alone(kWide * kHigh, 0x00406080);
        std::vector<std::uint32_t> banded = alone;
        const std::vector<std::uint32_t> before = alone;
        const auto onto = [&area](std::vector<std::uint32_t>& pixels) {
            return std::span(pixels).subspan(area.top * kWide + area.left);
        };
        copy.layOn(area, onto(alone), kWide);
        copy.layOn(area, onto(banded), kWide, workers);
        EXPECT_NE(alone, before);
        EXPECT_EQ(banded, alone);
    }
}

}  // namespace
}  // namespace velmora
