#include "host/gfx/plain_copy.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace velmora {
namespace {

constexpr int kWidth = 259;
constexpr int kHeight = 61;

/// Clear in a wide stretch, in short gaps and in a whole row; elsewhere every alpha across, several times, and colours
/// that change down and across, so that any channel blended wrongly, or a run kept wrongly, shows somewhere.
std::vector<std::uint32_t> picture() {
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool clear = y == 7 || (x >= 100 && x < 130) || (x >= 140 && x < 160 && x % 3 == 0);
            const std::uint32_t alpha = clear ? 0 : (x + 7 * y) % 256;
            // A clear pixel is all nought, as pictures make them.
            if (alpha == 0) continue;
            pixels[y * kWidth + x] = alpha << 24 | (4u * y + x) % 256 << 16 | (255u - x % 256) << 8 | (11u * y) % 256;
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

}  // namespace
}  // namespace velmora
