#include "host/gfx/plain_copy.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/gfx/workers.h"

namespace velmora {
namespace {

constexpr int kWidth = 259;
constexpr int kHeight = 61;

/// Clear in a wide stretch, in short gaps and in two whole rows; elsewhere every alpha across, several times, and
/// colours that change down and across, so that any channel blended wrongly, or a run kept wrongly, shows somewhere. A
/// few rows repeat the one above them, as the stretched middle of a nine-slice does.
std::vector<std::uint32_t> picture() {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const int y = row > 20 && row < 26 ? 20 : row == 8 ? 7 : row;
        for (int x = 0; x < kWidth; ++x) {
            const bool clear = y == 7 || (x >= 100 && x < 130) || (x >= 140 && x < 160 && x % 3 == 0);
            const std::uint32_t alpha = clear ? 0 : (x + 7 * y) % 256;
            // A clear pixel is all nought, as pictures make them.
            if (alpha == 0) continue;
            pixels[row * kWidth + x] = alpha << 24 | (4u * y + x) % 256 << 16 | (255u - x % 256) << 8 | (11u * y) % 256;
        }
    }
    return pixels;
}

/// Its top byte too, which the renderer blends.
std::vector<std::uint32_t> background() {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pixels[y * kWidth + x] = (3u * x) % 256 << 24 | (5u * y) % 256 << 16 | (x * y) % 256 << 8 | (200u - y);
        }
    }
    return pixels;
}

/// The software renderer is the reference, to the bit, for the whole picture and a part of it laid at an odd place.
TEST(PlainCopyTest, LaysWhatTheRendererLays) {
    const std::vector<std::uint32_t> source = picture();
    const std::vector<std::uint32_t> under = background();
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> output(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    ASSERT_EQ(output->pitch, kWidth * 4);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(output.get()),
                                                                          SDL_DestroyRenderer);
    const std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture(
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight),
        SDL_DestroyTexture);
    SDL_UpdateTexture(texture.get(), nullptr, source.data(), kWidth * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const PlainPicture kept(source, kWidth, kHeight);
    EXPECT_EQ(kept.unpacked(), source);

    for (const SDL_Rect part : {SDL_Rect{0, 0, kWidth, kHeight}, SDL_Rect{3, 5, 250, 40}}) {
        auto* pixels = static_cast<std::uint32_t*>(output->pixels);
        std::copy(under.begin(), under.end(), pixels);
        const SDL_Rect area{kWidth - part.w, kHeight - part.h, part.w, part.h};
        SDL_RenderCopy(renderer.get(), texture.get(), &part, &area);
        SDL_RenderFlush(renderer.get());

        std::vector<std::uint32_t> laid = under;
        kept.layOn(part.x, part.y, part.w, part.h, laid.data() + area.y * kWidth + area.x, kWidth);
        int differing = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) differing += laid[i] != pixels[i];
        EXPECT_EQ(differing, 0) << part.w;
    }
}

/// A row like the one above it takes no memory of its own, made at once or in bands side by side: the clear pixels
/// that it has it shares too, and it lays as it would with its own. A picture of many tall bands, stretched from the
/// fixture as a nine-slice's middle is, shares far more than it keeps.
TEST(PlainCopyTest, ARowLikeTheOneAboveSharesItsPixels) {
    const std::vector<std::uint32_t> source = picture();
    const auto visibleIn = [&](int row) {
        return std::ranges::count_if(source.begin() + row * kWidth, source.begin() + (row + 1) * kWidth,
                                     [](std::uint32_t pixel) { return pixel != 0; });
    };
    const PlainPicture kept(source, kWidth, kHeight);
    // Rows 21 to 25, their runs with the short gaps that these span; row 8 is clear.
    EXPECT_GE(kept.sharedPixels(), static_cast<std::size_t>(5 * visibleIn(20)));
    EXPECT_LE(kept.sharedPixels(), std::size_t{5} * kWidth);

    constexpr int kTall = 40;
    std::vector<std::uint32_t> stretched;
    for (int row = 0; row < kHeight; ++row) {
        for (int copy = 0; copy < (row == 30 ? kTall * kHeight : 1); ++copy) {
            stretched.insert(stretched.end(), source.begin() + row * kWidth, source.begin() + (row + 1) * kWidth);
        }
    }
    const int height = static_cast<int>(stretched.size()) / kWidth;
    Workers workers(4);
    for (Workers* side : {static_cast<Workers*>(nullptr), &workers}) {
        const PlainPicture tall(stretched, kWidth, height, side);
        EXPECT_EQ(tall.unpacked(), stretched);
        EXPECT_GT(tall.sharedPixels(), std::size_t{kTall - 1} * kHeight * visibleIn(30));
        std::vector<std::uint32_t> laid(kWidth * 8);
        std::vector<std::uint32_t> alone = laid;
        tall.layOn(0, 100, kWidth, 8, laid.data(), kWidth);
        kept.layOn(0, 30, kWidth, 1, alone.data(), kWidth);
        for (int row = 1; row < 8; ++row) std::copy_n(alone.begin(), kWidth, alone.begin() + row * kWidth);
        EXPECT_EQ(laid, alone);
    }
}

/// A renderer on an output that holds the background, and a texture of those pixels for it to lay.
struct Reference {
    Reference(const std::vector<std::uint32_t>& pixels, std::uint32_t format)
        : output(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(output.get()), SDL_DestroyRenderer),
          texture(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight),
                  SDL_DestroyTexture) {
        SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), kWidth * 4);
    }
    /// What it lays with that blend and tint.
    std::vector<std::uint32_t> lay(SDL_BlendMode blend, Color tint) {
        auto* pixels = static_cast<std::uint32_t*>(output->pixels);
        const std::vector<std::uint32_t> under = background();
        std::copy(under.begin(), under.end(), pixels);
        SDL_SetTextureBlendMode(texture.get(), blend);
        SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture.get(), tint.a);
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        SDL_RenderFlush(renderer.get());
        return {pixels, pixels + kWidth * kHeight};
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> output;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture;
};

int differingIn(const std::vector<std::uint32_t>& laid, const std::vector<std::uint32_t>& seen, std::uint32_t bytes) {
    int differing = 0;
    for (std::size_t i = 0; i < laid.size(); ++i) differing += ((laid[i] ^ seen[i]) & bytes) != 0;
    return differing;
}

/// Faded at every alpha, and added with a few tints, to the bit in every colour. The renderer clears the spare byte
/// that no colour shows in where it fades or adds, even under a clear pixel; ours is left alone there.
TEST(PlainCopyTest, LaysFadedAndAddedAsTheRendererDoes) {
    const std::vector<std::uint32_t> source = picture();
    const PlainPicture kept(source, kWidth, kHeight);
    Reference reference(source, SDL_PIXELFORMAT_ARGB8888);
    std::vector<std::pair<Color, bool>> cases{
        {{255, 212, 94, 254}, true}, {{255, 255, 255, 255}, true}, {{10, 200, 30, 77}, true}, {{0, 0, 0, 128}, true}};
    for (int alpha = 1; alpha < 255; ++alpha)
        cases.push_back({{255, 255, 255, static_cast<std::uint8_t>(alpha)}, false});
    for (const auto& [tint, additive] : cases) {
        ASSERT_TRUE(laysPlainly(tint, additive));
        std::vector<std::uint32_t> laid = background();
        kept.layOn(0, 0, kWidth, kHeight, laid.data(), kWidth, tint, additive);
        const std::vector<std::uint32_t> seen = reference.lay(additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, tint);
        EXPECT_EQ(differingIn(laid, seen, 0x00FFFFFF), 0) << int{tint.a} << (additive ? " added" : " faded");
    }
    EXPECT_FALSE(laysPlainly({200, 255, 255, 255}, false));  // The renderer tints it.
}

/// Tinted below white and blended, at a few alphas, to the bit in every colour, as the renderer lays it; and a run of
/// one pixel, which the rows' four at a time leave to the last.
TEST(PlainCopyTest, LaysTintedAsTheRendererDoes) {
    const std::vector<std::uint32_t> source = picture();
    const PlainPicture kept(source, kWidth, kHeight);
    Reference reference(source, SDL_PIXELFORMAT_ARGB8888);
    for (const Color tint : {Color{220, 0, 255, 110}, Color{200, 255, 255, 255}, Color{255, 160, 0, 1},
                             Color{0, 0, 0, 254}, Color{17, 99, 254, 128}}) {
        ASSERT_TRUE(laysTinted(tint, false));
        std::vector<std::uint32_t> laid = background();
        kept.layOn(0, 0, kWidth, kHeight, laid.data(), kWidth, tint, false);
        const std::vector<std::uint32_t> seen = reference.lay(SDL_BLENDMODE_BLEND, tint);
        EXPECT_EQ(differingIn(laid, seen, 0x00FFFFFF), 0) << int{tint.r} << ',' << int{tint.g} << ',' << int{tint.b};
        std::vector<std::uint32_t> one = background();
        layTintedRows(&source[kWidth + 200], 0, &one[kWidth + 200], 0, 1, 1, tint);
        EXPECT_EQ((one[kWidth + 200] ^ seen[kWidth + 200]) & 0x00FFFFFF, 0u);
    }
    EXPECT_FALSE(laysTinted({220, 0, 255, 0}, false));
    EXPECT_FALSE(laysTinted({220, 0, 255, 110}, true));  // Added, as `laysPlainly` says.
}

/// A translucent fill is laid as the renderer lays an opaque picture of its colour with that alpha, spare byte and
/// all, in rows of any length.
TEST(PlainCopyTest, ShadesAsTheRendererLaysATileOfTheColour) {
    for (const Color colour : {Color{0, 0, 0}, Color{255, 236, 190}, Color{14, 250, 22}}) {
        const std::vector<std::uint32_t> solid(kWidth * kHeight,
                                               0xFF000000 | std::uint32_t{colour.r} << 16 | colour.g << 8 | colour.b);
        Reference reference(solid, SDL_PIXELFORMAT_RGB888);
        for (int alpha = 1; alpha < 255; ++alpha) {
            const Color color{colour.r, colour.g, colour.b, static_cast<std::uint8_t>(alpha)};
            if (!shadesPlainly(color)) continue;
            std::vector<std::uint32_t> laid = background();
            shadeRows(color, laid.data() + kWidth + 3, kWidth, kWidth - 3, kHeight - 1);
            shadeRows(color, laid.data(), kWidth, 3, 1);
            shadeRows(color, laid.data() + 3, kWidth, kWidth - 3, 1);
            shadeRows(color, laid.data() + kWidth, kWidth, 3, kHeight - 1);
            const Color faded{255, 255, 255, color.a};
            EXPECT_EQ(differingIn(laid, reference.lay(SDL_BLENDMODE_BLEND, faded), 0xFFFFFFFF), 0) << alpha;
        }
    }
}

}  // namespace
}  // namespace velmora
