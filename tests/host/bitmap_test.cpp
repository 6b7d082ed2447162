#include "host/gfx/bitmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "host/gfx/workers.h"

namespace velmora {
namespace {

/// Premultiplied pixels of every kind that an outline meets: clear, faint fringes, soft edges and solid insides.
Bitmap speckled(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    const int alphas[] = {0, 0, 0, 0, 20, 31, 32, 90, 127, 128, 200, 255, 255, 255};
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = alphas[random() % std::size(alphas)];
            const auto share = [&](int of) { return static_cast<std::uint8_t>(of * alpha / 255); };
            bitmap.at(x, y) = {share(random() % 256), share(random() % 256), share(random() % 256),
                               static_cast<std::uint8_t>(alpha)};
        }
    }
    return bitmap;
}

/// Patches of one alpha each, as letters have: pixels inside a solid patch are not on an edge, and on a patch's side
/// it is the one neighbour across it that decides.
Bitmap patched(int width, int height, unsigned seed) {
    const Bitmap patches = speckled((width + 3) / 4, (height + 2) / 3, seed);
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) bitmap.at(x, y) = patches.at(x / 4, y / 3);
    }
    return bitmap;
}

/// The band's alpha at (u, v), straight from what an outline is: a round brush of that radius on each edge pixel that
/// is not faint, whose centre lifts the pixel's alpha by a whole alpha for each pixel of radius and whose rim by none;
/// a pixel within the picture that is not on its edge lifts only itself.
int bandAlpha(const Bitmap& bitmap, float width, int u, int v) {
    const int reach = static_cast<int>(std::ceil(width));
    const auto edge = [&](int x, int y) {
        if (x == 0 || y == 0 || x == bitmap.width() - 1 || y == bitmap.height() - 1) return true;
        return std::min({bitmap.at(x - 1, y).a, bitmap.at(x + 1, y).a, bitmap.at(x, y - 1).a, bitmap.at(x, y + 1).a}) <
               128;
    };
    int most = 0;
    for (int y = std::max(0, v - reach); y <= std::min(bitmap.height() - 1, v + reach); ++y) {
        for (int x = std::max(0, u - reach); x <= std::min(bitmap.width() - 1, u + reach); ++x) {
            const int alpha = bitmap.at(x, y).a;
            if (alpha < 32 || (!edge(x, y) && (x != u || y != v))) continue;
            const int lift = static_cast<int>((width - std::sqrt(float((u - x) * (u - x) + (v - y) * (v - y)))) * 255);
            most = std::max(most, std::min(lift + alpha, 255));
        }
    }
    return most;
}

TEST(Bitmap, EveryPixelOfAResizedOrSlicedPictureIsWorkedOut) {
    // Opaque throughout, so that a pixel left as its room came shows by its alpha, large or small.
    Bitmap source(7, 5);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) source.at(x, y) = {std::uint8_t(x * 30), std::uint8_t(y * 50), 9};
    }
    const auto unwritten = [](const Bitmap& bitmap) {
        int count = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) count += bitmap.at(x, y).a != 255;
        }
        return count;
    };
    const Insets insets[] = {{}, {2, 1, 2, 1}, {10, 10, 10, 10}};
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {7, 5}, {20, 13}, {400, 300}}) {
        const Bitmap resized = source.resized(width, height);
        EXPECT_EQ(resized.size(), (Size{float(width), float(height)}));
        EXPECT_EQ(unwritten(resized), 0) << "resized to " << width << "x" << height;
        for (const Insets& inset : insets) {
            EXPECT_EQ(unwritten(source.sliced(width, height, inset)), 0)
                << "sliced to " << width << "x" << height << " with insets of " << inset.left;
        }
    }
}

TEST(Bitmap, AnOutlineIsTheBandThatTheBrushOfEachEdgePixelGivesBehindThePicture) {
    // Sizes on both sides of the blocks in which rows are taken, widths of fractions, of under a pixel and of several.
    const struct {
        int width, height;
        float outline;
    } cases[] = {{1, 1, 2}, {23, 17, 0.6f}, {23, 17, 1}, {16, 5, 1.5f}, {37, 9, 2}, {40, 12, 3.4f}, {9, 30, 6.5f}};
    const Color color{200, 40, 10, 255};
    for (const auto& [width, height, outline] : cases) {
        for (const Bitmap& picture : {speckled(width, height, width * 31 + height), patched(width, height, height)}) {
            Bitmap expected(width, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const auto alpha = static_cast<std::uint8_t>(bandAlpha(picture, outline, x, y));
                    expected.at(x, y) = color * Color{alpha, alpha, alpha, alpha};
                }
            }
            expected.draw(picture, 0, 0);
            Bitmap outlined = picture;
            outlined.outline(outline, color);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    ASSERT_EQ(outlined.at(x, y), expected.at(x, y))
                        << width << "x" << height << " outlined " << outline << " at " << x << "," << y;
                }
            }
        }
    }
}

/// A surface of that format, with straight colours of every kind. Its rows lie in `memory` with room between them, as
/// the font library leaves, filled with opaque pixels that no picture may show.
SDL_Surface* surfaceOf(Uint32 format, int width, int height, std::vector<Uint32>& memory) {
    const int stride = width + 3;
    memory.assign(static_cast<std::size_t>(stride) * height, 0xffffffff);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(memory.data(), width, height, 32, stride * 4, format);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const int alphas[] = {0, 1, 90, 200, 255};
            row[x] = SDL_MapRGBA(surface->format, random() % 256, random() % 256, random() % 256,
                                 alphas[random() % std::size(alphas)]);
        }
    }
    return surface;
}

TEST(Bitmap, ASurfaceIsLaidTintedAsItsPictureTintedAndDrawnWouldBe) {
    constexpr int kWidth = 11;
    constexpr int kHeight = 6;
    const Bitmap below = speckled(14, 9, 3);
    // Across the right edge and the top, the left and the bottom, and wholly beside or below.
    const struct { int left, top; } places[] = {{5, -2}, {-4, 5}, {14, 3}, {-11, 0}, {2, 9}};
    std::vector<Uint32> memory;
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_ARGB32,
                                SDL_PIXELFORMAT_ABGR32, SDL_PIXELFORMAT_RGBX8888}) {
        for (const Color tint : {Color{}, Color{255, 226, 170}, Color{120, 200, 255, 128}}) {
            for (const auto& [left, top] : places) {
                Bitmap letters = Bitmap::take(surfaceOf(format, kWidth, kHeight, memory));
                letters.tint(tint, tint);
                Bitmap expected = below;
                expected.draw(letters, left, top);
                Bitmap laid = below;
                laid.drawTaken(surfaceOf(format, kWidth, kHeight, memory), left, top, tint);
                for (int y = 0; y < below.height(); ++y) {
                    for (int x = 0; x < below.width(); ++x) {
                        ASSERT_EQ(laid.at(x, y), expected.at(x, y))
                            << SDL_GetPixelFormatName(format) << " tinted " << int(tint.b) << " at " << left << ","
                            << top << ": " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(Bitmap, TheSameSurfaceInAnyByteOrderIsTheSamePicture) {
    // Each pixel's colour, read back from the surface, as the picture must hold it.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_ARGB32}) {
        std::vector<Uint32> memory;
        SDL_Surface* surface = surfaceOf(format, 5, 4, memory);
        std::vector<Color> straight;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                Color color;
                SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x],
                            surface->format, &color.r, &color.g, &color.b, &color.a);
                straight.push_back(color);
            }
        }
        const Bitmap picture = Bitmap::take(surface);
        for (int i = 0; i < 20; ++i) {
            const Color color = straight[i];
            const Color expected = color.a == 0     ? Color{0, 0, 0, 0}
                                   : color.a == 255 ? color
                                                    : color * Color{color.a, color.a, color.a, 255};
            EXPECT_EQ(picture.at(i % 5, i / 5), expected) << SDL_GetPixelFormatName(format) << " at " << i;
        }
    }
}

/// Every alpha with every value of a channel, those above the alpha that no painting makes included: each channel of
/// a straight pixel is the premultiplied one divided by the alpha, rounded to the nearest, and held to 255. Each alpha
/// has two rows alike, as the stretched middle of a nine-slice repeats its rows.
TEST(Bitmap, StraightPixelsDivideEveryChannelByItsAlphaToTheNearest) {
    Bitmap picture(256, 512);
    for (int row = 0; row < 512; ++row) {
        for (int value = 0; value < 256; ++value) {
            const auto byte = [](int of) { return static_cast<std::uint8_t>(of); };
            picture.at(value, row) = {byte(value), byte(255 - value), byte(value / 3), byte(row / 2)};
        }
    }
    const std::vector<std::uint32_t> straight = picture.straightPixels();
    for (std::uint32_t row = 0; row < 512; ++row) {
        const std::uint32_t alpha = row / 2;
        for (std::uint32_t value = 0; value < 256; ++value) {
            const auto undone = [alpha](std::uint32_t channel) {
                return alpha == 255 ? channel : std::min(255u, (channel * 255 + alpha / 2) / alpha);
            };
            const std::uint32_t expected =
                alpha == 0 ? 0 : alpha << 24 | undone(value) << 16 | undone(255 - value) << 8 | undone(value / 3);
            ASSERT_EQ(straight[row * 256 + value], expected) << "row " << row << ", value " << value;
        }
    }
}

/// A large nine-slice is cut in bands of rows on the workers into room that is not cleared first: every pixel is the
/// one that one thread cuts, the corners stay as they are in the source, and the stretched middle, which repeats rows
/// across the bands' edges, repeats the source's middle rows.
TEST(Bitmap, ALargeNineSliceIsCutInBandsAsOneThreadCutsIt) {
    const Bitmap source = speckled(60, 48, 7);
    const Insets insets{.left = 14, .top = 11, .right = 9, .bottom = 13};
    Workers workers(4);
    for (const auto& [width, height] : {std::pair{900, 600}, std::pair{61, 2000}, std::pair{300, 260}}) {
        const Bitmap alone = source.sliced(width, height, insets);
        const Bitmap banded = source.sliced(width, height, insets, &workers);
        ASSERT_EQ(banded.width(), width);
        ASSERT_EQ(banded.height(), height);
        int differ = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) differ += banded.at(x, y) != alone.at(x, y);
        }
        EXPECT_EQ(differ, 0) << width << "x" << height;
        EXPECT_EQ(banded.at(0, 0), source.at(0, 0));
        EXPECT_EQ(banded.at(width - 1, 0), source.at(source.width() - 1, 0));
        EXPECT_EQ(banded.at(0, height - 1), source.at(0, source.height() - 1));
        EXPECT_EQ(banded.at(width - 1, height - 1), source.at(source.width() - 1, source.height() - 1));
        // Each row of the middle is one of the source's middle rows, its left edge and all.
        for (int y = 11; y < height - 13; ++y) {
            bool found = false;
            for (int row = 11; row < source.height() - 13 && !found; ++row) {
                found = banded.at(0, y) == source.at(0, row) && banded.at(13, y) == source.at(13, row) &&
                        banded.at(width - 1, y) == source.at(source.width() - 1, row);
            }
            ASSERT_TRUE(found) << "row " << y << " of " << width << "x" << height;
        }
    }
}

}  // namespace
}  // namespace velmora
