#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/gfx/texture_cache.h"
#include "host/gfx/workers.h"

namespace velmora {
namespace {

constexpr std::uint32_t kOpaque = 0xFF203040;
constexpr std::uint32_t kNearly = 0xFC203040;
constexpr std::uint32_t kClear = 0;

struct Picture {
    std::string name;
    int width;
    int height;
    std::function<std::uint32_t(int x, int y)> pixel;
    /// The least share of the picture that its solid part must cover; 0 when it must have none.
    float covered;
};

bool inRoundedBox(int x, int y, int width, int height, int radius) {
    const int dx = std::max({radius - x, x - (width - 1 - radius), 0});
    const int dy = std::max({radius - y, y - (height - 1 - radius), 0});
    return dx * dx + dy * dy <= radius * radius;
}

/// Whatever it finds holds opaque pixels alone; a panel gets nearly all of itself, and a picture that would hide little
/// or is not opaque in the middle gets nothing. Found from the runs of all the rows, found beforehand, it is the same.
TEST(SolidArea, HoldsOnlyOpaquePixelsAndCoversAPanelShortOfItsCorners) {
    const Picture pictures[] = {
        {"panel", 300, 200,
         [](int x, int y) {
             if (!inRoundedBox(x, y, 300, 200, 20)) return kClear;
             return x == 0 || y == 0 || x == 299 || y == 199 ? 0x80203040 : kOpaque;
         },
         0.85f},
        {"an L of opaque pixels", 260, 260, [](int x, int y) { return x < 160 || y < 160 ? kOpaque : kClear; }, 0.6f},
        {"a frame around a translucent middle", 300, 200,
         [](int x, int y) { return x < 20 || y < 20 || x >= 280 || y >= 180 ? kOpaque : kNearly; }, 0},
        // Exactly the columns between them, whichever of a run of pixels tested together they fall in.
        {"between two translucent columns", 300, 200,
         [](int x, int /*y*/) { return x == 120 || x == 180 ? 0x80203040 : kOpaque; }, 58.5f / 300},
        {"a thin cross", 300, 300, [](int x, int y) { return x / 10 == 15 || y / 10 == 15 ? kOpaque : kClear; }, 0},
    };
    for (const Picture& picture : pictures) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) pixels.push_back(picture.pixel(x, y));
        }
        const PixelArea inside = solidArea(pixels, picture.width, picture.height);
        std::vector<SolidRun> runs;
        for (int y = 0; y < picture.height; ++y) {
            runs.push_back(solidRunOf(std::span<const std::uint32_t>(pixels).subspan(
                static_cast<std::size_t>(y) * picture.width, static_cast<std::size_t>(picture.width))));
        }
        EXPECT_EQ(solidAreaOf(runs, picture.width), inside) << picture.name;
        if (picture.covered == 0) {
            EXPECT_TRUE(inside.empty()) << picture.name;
            continue;
        }
        EXPECT_GE(static_cast<float>(inside.width * inside.height), picture.covered * picture.width * picture.height)
            << picture.name;
        for (int y = inside.top; y < inside.top + inside.height; ++y) {
            for (int x = inside.left; x < inside.left + inside.width; ++x) {
                ASSERT_EQ(pixels[static_cast<std::size_t>(y) * picture.width + x] >> 24, 255u)
                    << picture.name << " at " << x << "," << y;
            }
        }
    }
}

/// Memory kept beside the cache, such as a scratch for stretched copies, leaves it that much less room.
TEST(TextureCache, WhatIsKeptBesideItCountsAgainstItsBudget) {
    constexpr std::size_t kBudget = 100'000;
    constexpr std::size_t kBeside = 50'000;
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> output(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(output.get()),
                                                                          SDL_DestroyRenderer);
    TextureCache cache(renderer.get(), kBudget);
    Bitmap picture(50, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) picture.at(x, y) = Color{200, 100, 0};
    }
    const TexturePixels pixels(picture, false);
    for (std::size_t frame = 1; frame <= 30; ++frame) {
        cache.nextFrame(kBeside);
        ASSERT_LE(cache.bytes(), kBudget - kBeside) << frame;
        cache.add({.source = frame}, pixels);
    }
    EXPECT_GT(cache.bytes(), (kBudget - kBeside) / 2);  // It still keeps what fits.
}

/// A renderer that draws into memory, and a plain picture of 50 by 50 with what one costs the cache.
struct PlainPictures {
    static TexturePixels plainPicture() {
        Bitmap picture(50, 50);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) picture.at(x, y) = Color{200, 100, 0};
        }
        return {picture, false};
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> output{
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{SDL_CreateSoftwareRenderer(output.get()),
                                                                    SDL_DestroyRenderer};
    TexturePixels pixels = plainPicture();
    std::size_t each = TextureCache(renderer.get(), 0).add({.source = 0}, pixels).bytes;
};

/// Room is made among the pictures that have shown, the oldest first, before any made ahead and not yet shown goes:
/// those were made for a screen that may open next. Once shown, one counts as any other.
TEST(TextureCache, PicturesMadeAheadGoOnlyOnceNoShownOneIsLeft) {
    const PlainPictures plain;
    const TexturePixels& pixels = plain.pixels;
    const std::size_t each = plain.each;
    // Room for eight: the budget is passed as the ninth comes, and the cache shrinks to three quarters of it, six.
    TextureCache cache(plain.renderer.get(), each * 8);
    for (std::size_t source = 1; source <= 4; ++source) {
        cache.add({.source = source}, pixels, true);  // 1 to 4 made ahead, first of all
        cache.nextFrame();
    }
    ASSERT_TRUE(cache.has({.source = 1}));          // Foreseen again: still made ahead.
    ASSERT_NE(cache.find({.source = 4}), nullptr);  // Shown: from now on as any other.
    cache.nextFrame();
    for (std::size_t source = 5; source <= 9; ++source) {
        cache.add({.source = source}, pixels);
        cache.nextFrame();
    }
    // 4, 5 and 6 were the oldest that had shown.
    const auto kept = [&cache](std::size_t source) { return cache.has({.source = source}); };
    for (std::size_t source : {1, 2, 3, 7, 8, 9}) EXPECT_TRUE(kept(source)) << source;
    for (std::size_t source : {4, 5, 6}) EXPECT_FALSE(kept(source)) << source;

    // The budget still holds: with no shown one left idle, those made ahead go too.
    cache.nextFrame();
    for (std::size_t source : {8, 9}) cache.find({.source = source});
    for (std::size_t source = 10; source <= 12; ++source) cache.add({.source = source}, pixels);
    cache.nextFrame();
    EXPECT_EQ(cache.bytes(), 6 * each);
    for (std::size_t source : {8, 9, 10, 11, 12}) EXPECT_TRUE(kept(source)) << source;
    EXPECT_FALSE(kept(7));
}

/// A picture that arrives made ahead stays through a purge only if the frame at hand foresees it again: one made for a
/// screen that has gone, as a fight's banner for an end that did not come, is let go with the rest.
TEST(TextureCache, APurgeKeepsOfThePicturesMadeAheadOnlyThoseForeseenAgain) {
    const PlainPictures plain;
    TextureCache cache(plain.renderer.get(), plain.each * 8);
    cache.nextFrame();
    cache.add({.source = 1}, plain.pixels, true);
    cache.add({.source = 2}, plain.pixels, true);
    cache.add({.source = 3}, plain.pixels);
    ASSERT_TRUE(cache.has({.source = 2}));
    cache.dropUnused();
    EXPECT_FALSE(cache.has({.source = 1}));
    EXPECT_TRUE(cache.has({.source = 2}));
    EXPECT_TRUE(cache.has({.source = 3}));  // Made for this frame.
    EXPECT_EQ(cache.bytes(), 2 * plain.each);
}

/// A backdrop that most screens show goes after every other idle picture, those made ahead included, so that a screen
/// opened after many others still finds it; the budget holds all the same.
TEST(TextureCache, ABackdropKeptLongGoesOnlyOnceNoOtherIdleOneIsLeft) {
    const PlainPictures plain;
    const TexturePixels& pixels = plain.pixels;
    const std::size_t each = plain.each;
    // Room for eight: the budget is passed as the ninth comes, and the cache shrinks to three quarters of it, six.
    TextureCache cache(plain.renderer.get(), each * 8);
    const TextureKey backdrop{.source = 100};
    cache.keepLong(backdrop);
    cache.add(backdrop, pixels, true);
    ASSERT_NE(cache.find(backdrop), nullptr);  // Shown once, then idle the longest of all.
    cache.nextFrame();
    cache.add({.source = 1}, pixels, true);  // Made ahead of a screen not opened yet.
    cache.nextFrame();
    for (std::size_t source = 2; source <= 8; ++source) {
        cache.add({.source = source}, pixels);
        cache.nextFrame();
    }
    const auto kept = [&cache](std::size_t source) { return cache.has({.source = source}); };
    EXPECT_TRUE(kept(backdrop.source));
    for (std::size_t source : {1, 5, 6, 7, 8}) EXPECT_TRUE(kept(source)) << source;
    for (std::size_t source : {2, 3, 4}) EXPECT_FALSE(kept(source)) << source;

    // Then the one made ahead goes before it.
    cache.nextFrame();
    for (std::size_t source = 9; source <= 13; ++source) cache.add({.source = source}, pixels);
    cache.nextFrame();
    EXPECT_TRUE(kept(backdrop.source));
    EXPECT_FALSE(kept(1));

    // The budget holds all the same: with nothing else idle, it goes as well.
    cache.nextFrame();
    for (std::size_t source = 14; source <= 20; ++source) cache.add({.source = source}, pixels);
    cache.nextFrame();
    EXPECT_FALSE(kept(backdrop.source));
    EXPECT_EQ(cache.bytes(), 7 * each);
}

/// A picture found again where an earlier look-up found it is the one that the cache holds under that key, counts as
/// used as one searched for does, and is none once it has gone, whatever went since.
TEST(TextureCache, WhereALookUpFoundAPictureIsTakenAgainOnlyWhileItIsThere) {
    const PlainPictures plain;
    const std::size_t each = plain.each;
    TextureCache cache(plain.renderer.get(), each * 8);
    const TextureKey key{.source = 100};
    cache.add(key, plain.pixels);
    TextureCache::Found found;
    EXPECT_EQ(cache.findAgain(key, found), nullptr);  // Nothing found yet.
    const TextureCache::Texture* first = cache.find(key, &found);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.findAgain(key, found), first);
    // Another key is not taken from it.
    EXPECT_EQ(cache.findAgain({.source = 101}, found), nullptr);
    EXPECT_EQ(cache.findAgain({.source = 100, .width = 3}, found), nullptr);

    // Asked for on every frame so, it stays while the others that come go in its place; it is searched for only on the
    // frame after one went, which does not say where it is still.
    int searches = 0;
    for (std::size_t source = 1; source <= 12; ++source) {
        const TextureCache::Texture* shown = cache.findAgain(key, found);
        if (!shown) {
            ++searches;
            shown = cache.find(key, &found);
        }
        ASSERT_EQ(shown, first) << source;
        cache.add({.source = source}, plain.pixels);
        cache.nextFrame();
    }
    EXPECT_GT(searches, 0);  // The budget was passed, and pictures went.
    EXPECT_LT(searches, 6);
    EXPECT_TRUE(cache.has(key));
    EXPECT_FALSE(cache.has({.source = 1}));

    // Gone, it is not taken again, though others went since it was last found and none since it went.
    cache.nextFrame();
    cache.dropUnused();
    ASSERT_FALSE(cache.has(key));
    EXPECT_EQ(cache.findAgain(key, found), nullptr);
    const TextureCache::Texture& again = cache.add(key, plain.pixels);
    EXPECT_EQ(cache.findAgain(key, found), nullptr);
    EXPECT_EQ(cache.find(key, &found), &again);
    EXPECT_EQ(cache.findAgain(key, found), &again);
}

/// A picture readied ahead where an earlier look-up found it, as a layer about to show readies its pictures on every
/// frame, is the one that the cache holds under that key, counts as foreseen as `has` counts it (listed, and still made
/// ahead, so that shown pictures go before it), and is none once it has gone.
TEST(TextureCache, APictureReadiedAgainWhereItWasFoundStaysMadeAheadAndIsNoneOnceGone) {
    const PlainPictures plain;
    TextureCache cache(plain.renderer.get(), plain.each * 8);
    std::vector<const TextureCache::Texture*> listed;
    cache.listFoundAhead(&listed);
    const TextureKey key{.source = 100};
    const TextureCache::Texture* ahead = &cache.add(key, plain.pixels, true);
    TextureCache::Found found;
    EXPECT_FALSE(cache.hasAgain(key, found));  // Nothing found yet.
    ASSERT_TRUE(cache.has(key, &found));
    EXPECT_TRUE(cache.hasAgain(key, found));
    EXPECT_FALSE(cache.hasAgain({.source = 101}, found));
    EXPECT_FALSE(cache.hasAgain({.source = 100, .width = 3}, found));
    EXPECT_EQ(listed, (std::vector<const TextureCache::Texture*>{ahead, ahead}));
    cache.nextFrame();
    ASSERT_TRUE(cache.hasAgain(key, found));
    cache.nextFrame();

    // Eight shown after it pass the budget, which shrinks to six: the three oldest shown go, not it.
    for (std::size_t source = 1; source <= 8; ++source) {
        cache.add({.source = source}, plain.pixels);
        cache.nextFrame();
    }
    listed.clear();
    for (std::size_t source : {1, 2, 3}) EXPECT_FALSE(cache.has({.source = source})) << source;
    EXPECT_FALSE(cache.hasAgain(key, found));  // Pictures went since it was found, which says nothing of where it is.
    ASSERT_TRUE(cache.has(key, &found));
    EXPECT_TRUE(cache.hasAgain(key, found));
    EXPECT_EQ(listed, (std::vector<const TextureCache::Texture*>{ahead, ahead}));

    // Gone, it is not taken again, not even once a picture of the same key is there anew.
    cache.nextFrame();
    cache.dropUnused();
    ASSERT_FALSE(cache.has(key));
    EXPECT_FALSE(cache.hasAgain(key, found));
    ahead = &cache.add(key, plain.pixels, true);
    EXPECT_FALSE(cache.hasAgain(key, found));
    ASSERT_TRUE(cache.has(key, &found));
    EXPECT_TRUE(cache.hasAgain(key, found));
    cache.listFoundAhead(nullptr);
}

/// A frame that makes many pictures makes room for each before it is made, so that what the frame's end would drop is
/// never held beside them; what this frame or the last used stays, even past the budget.
TEST(TextureCache, RoomIsMadeAsAFrameMakesItsPictures) {
    const PlainPictures plain;
    const TexturePixels& pixels = plain.pixels;
    const std::size_t each = plain.each;
    TextureCache cache(plain.renderer.get(), each * 8);
    for (std::size_t source = 1; source <= 6; ++source) {
        cache.add({.source = source}, pixels);
        cache.nextFrame();
    }
    cache.find({.source = 6});  // Used by the frame before the one that makes the new pictures.
    cache.nextFrame();
    cache.find({.source = 1});  // And by that frame itself.
    for (std::size_t source = 7; source <= 12; ++source) {
        cache.makeRoom(each, 0);
        cache.add({.source = source}, pixels);
        ASSERT_LE(cache.bytes(), each * 8) << source;
    }
    const auto kept = [&cache](std::size_t source) { return cache.has({.source = source}); };
    for (std::size_t source : {1, 6, 7, 12}) EXPECT_TRUE(kept(source)) << source;
    for (std::size_t source : {2, 3, 4}) EXPECT_FALSE(kept(source)) << source;

    // With nothing idle left to drop, the frame keeps all that it shows.
    for (std::size_t source = 13; source <= 20; ++source) {
        cache.makeRoom(each, 0);
        cache.add({.source = source}, pixels);
    }
    for (std::size_t source : {1, 6, 7, 12, 13, 20}) EXPECT_TRUE(kept(source)) << source;
    EXPECT_GT(cache.bytes(), each * 8);
}

/// A picture kept both as its pixels and as the renderer's texture takes the memory of both, and gives back the
/// texture's once the canvas lays it itself again, or a purge comes; a purge of all leaves nothing counted.
TEST(TextureCache, APictureKeptBothWaysCountsBoth) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> output(
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(output.get()),
                                                                          SDL_DestroyRenderer);
    TextureCache cache(renderer.get(), 10'000'000);
    cache.keepPixels();
    Bitmap picture(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) picture.at(x, y) = Color{200, 100, 0, 128};
    }
    const std::size_t textureBytes = 40 * 30 * sizeof(std::uint32_t);
    const TextureCache::Texture& kept = cache.add({.source = 1}, TexturePixels(picture, false, true));
    const std::size_t alone = cache.bytes();

    ASSERT_NE(cache.handleOf(kept, true), nullptr);
    ASSERT_NE(kept.plain, nullptr);
    EXPECT_EQ(cache.bytes(), alone + textureBytes);
    cache.handleOf(kept, true);  // Made once, and counted once.
    EXPECT_EQ(cache.bytes(), alone + textureBytes);

    for (int frame = 0; frame < 3; ++frame) cache.nextFrame();
    cache.laidPlainly(kept);
    ASSERT_EQ(kept.handle, nullptr);
    EXPECT_EQ(cache.bytes(), alone);

    // A purge keeps what shows, but not its texture that the renderer has not laid of late.
    cache.handleOf(kept, true);
    for (int frame = 0; frame < 3; ++frame) cache.nextFrame();
    ASSERT_EQ(cache.find({.source = 1}), &kept);
    cache.dropUnused();
    EXPECT_EQ(kept.handle, nullptr);
    EXPECT_EQ(cache.bytes(), alone);

    cache.handleOf(kept, true);
    cache.nextFrame();
    cache.dropUnused();
    EXPECT_EQ(cache.bytes(), 0U);
}

/// What a texture keeps is the picture without its clear margins, packed alike whichever thread packs it; the form in
/// which the canvas lays it itself gives back the same pixels.
TEST(TexturePixels, KeepTheVisiblePixelsOnlyAndTheirPlainFormHoldsThemAll) {
    struct Case {
        std::string name;
        int width;
        int height;
        std::function<Color(int x, int y)> pixel;
        PixelArea kept;
    };
    const Case cases[] = {
        {"a disc with clear margins",
         40,
         30,
         [](int x, int y) {
             const int dx = x - 22;
             const int dy = y - 12;
             return dx * dx + dy * dy < 64 ? Color{120, 60, 30, static_cast<std::uint8_t>(140 + dx * 8)}
                                           : Color{0, 0, 0, 0};
         },
         {15, 5, 15, 15}},
        {"opaque throughout",
         12,
         9,
         [](int x, int y) {
             return Color{static_cast<std::uint8_t>(x * 20), 10, static_cast<std::uint8_t>(y * 25)};
         },
         {0, 0, 12, 9}},
        {"clear throughout",
         10,
         6,
         [](int, int) {
             return Color{0, 0, 0, 0};
         },
         {0, 0, 10, 6}},
    };
    for (const Case& picture : cases) {
        Bitmap bitmap(picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) bitmap.at(x, y) = picture.pixel(x, y);
        }
        const TexturePixels pixels(bitmap, false, true);
        EXPECT_EQ(pixels.kept, picture.kept) << picture.name;
        EXPECT_EQ(pixels.straight, bitmap.cropped(picture.kept).straightPixels()) << picture.name;
        EXPECT_EQ(pixels.opaque, bitmap.opaque()) << picture.name;
        ASSERT_EQ(pixels.plain.has_value(), !pixels.opaque) << picture.name;
        if (pixels.plain) {
            EXPECT_EQ(pixels.plain->unpacked(), pixels.straight) << picture.name;
        }
        EXPECT_EQ(TexturePixels(bitmap, true).kept, (PixelArea{0, 0, picture.width, picture.height})) << picture.name;
    }
}

/// A large picture is packed in bands of rows on the workers, to the same pixels, runs and solid part as one thread
/// packs it: a panel whose stretched middle repeats one row across the bands' edges, with clear margins, rounded
/// corners, translucent rows and gaps of every length; and an opaque one.
TEST(TexturePixels, ALargePictureIsPackedInBandsAsOneThreadPacksIt) {
    const auto panel = [](int x, int y) {
        if (y < 3 || x < 2 || !inRoundedBox(x - 2, y - 3, 296, 257, 12)) return Color{0, 0, 0, 0};
        // Holes of 1 to 11 pixels along a few rows: those shorter than a run's gap stay within a run.
        if (y % 37 == 5 && x % 40 < (y / 37) % 12) return Color{0, 0, 0, 0};
        if (y > 40 && y < 220) return Color{90, 60, 30, 255};  // the stretched middle, one row over and over
        const auto alpha = static_cast<std::uint8_t>(std::min(255, 60 + y * 3));
        return Color{static_cast<std::uint8_t>(alpha / 2), static_cast<std::uint8_t>(x % alpha), 10, alpha};
    };
    const auto backdrop = [](int x, int y) {
        return Color{static_cast<std::uint8_t>(y < 100 ? x : 7), static_cast<std::uint8_t>(y / 3), 200};
    };
    Workers workers(4);
    for (const auto& [name, pixel] : {std::pair{"a panel", std::function<Color(int, int)>(panel)},
                                      std::pair{"an opaque backdrop", std::function<Color(int, int)>(backdrop)}}) {
        Bitmap bitmap(300, 260);
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) bitmap.at(x, y) = pixel(x, y);
        }
        const TexturePixels alone(bitmap, false, true);
        const TexturePixels banded(bitmap, false, true, &workers);
        EXPECT_EQ(banded.kept, alone.kept) << name;
        EXPECT_EQ(banded.straight, alone.straight) << name;
        EXPECT_EQ(banded.straight, bitmap.cropped(alone.kept).straightPixels()) << name;
        EXPECT_EQ(banded.opaque, alone.opaque) << name;
        EXPECT_EQ(banded.solid, alone.solid) << name;
        ASSERT_EQ(banded.plain.has_value(), alone.plain.has_value()) << name;
        if (!banded.plain) continue;
        EXPECT_EQ(banded.plain->unpacked(), alone.straight) << name;
        // Laid part by part, the runs of each row are those that one thread finds.
        const int width = alone.kept.width;
        const int height = alone.kept.height;
        std::vector<std::uint32_t> laidAlone(static_cast<std::size_t>(width) * height, 0xFF102030);
        std::vector<std::uint32_t> laidBanded = laidAlone;
        alone.plain->layOn(5, 7, width - 9, height - 20, laidAlone.data(), width);
        banded.plain->layOn(5, 7, width - 9, height - 20, laidBanded.data(), width);
        EXPECT_EQ(laidBanded, laidAlone) << name;
    }
}

/// Another size of a picture stands in for it only while the cache holds that size, whichever way the others went:
/// the nearest of those left, within the limits, and never one of another picture or look.
TEST(TextureCache, APictureAtAnotherSizeStandsInOnlyWhileThatSizeIsThere) {
    const PlainPictures plain;
    TextureCache cache(plain.renderer.get(), plain.each * 64);
    const auto sized = [](std::size_t source, int side) {
        return TextureKey{.source = source, .width = side, .height = side};
    };
    cache.nextFrame();
    for (const int side : {40, 50, 60}) cache.add(sized(1, side), plain.pixels);
    cache.add(sized(2, 48), plain.pixels);  // Another picture, at the very size asked for.
    TextureKey greyed = sized(1, 49);
    greyed.grey = true;
    cache.add(greyed, plain.pixels);
    // The size that it stands in at, or 0 for none.
    const auto standIn = [&cache, &sized](int side, float shrink, float enlarge) {
        TextureKey key = sized(1, side);
        const TextureCache::Texture* found = cache.findNearInSize(key, shrink, enlarge);
        EXPECT_EQ(found, found ? cache.find(key) : nullptr) << "the one kept under the key that it gives";
        return found ? key.width : 0;
    };
    EXPECT_EQ(standIn(48, 1.5f, 1.5f), 50);
    EXPECT_EQ(standIn(58, 1.5f, 1.5f), 60);
    EXPECT_EQ(standIn(48, 1.01f, 1.01f), 0);
    EXPECT_EQ(standIn(30, 1.2f, 1.5f), 0);  // 40 would be shrunk by a quarter.
    EXPECT_EQ(standIn(30, 1.4f, 1.5f), 40);
    EXPECT_EQ(standIn(70, 1.5f, 1.1f), 0);  // 60 would be enlarged by a sixth.
    EXPECT_EQ(standIn(70, 1.5f, 1.2f), 60);

    // Dropped for room, all but two: the nearest of those is taken.
    cache.nextFrame();
    for (const int side : {40, 60}) ASSERT_NE(cache.find(sized(1, side)), nullptr);
    cache.dropUnused();
    ASSERT_FALSE(cache.has(sized(1, 50)));
    EXPECT_EQ(standIn(48, 1.5f, 1.5f), 40);
    EXPECT_EQ(standIn(52, 1.5f, 1.5f), 60);
    cache.add(sized(1, 50), plain.pixels);
    EXPECT_EQ(standIn(48, 1.5f, 1.5f), 50);

    // Released on a frame that shows none of them, every size goes, and one kept again afterwards is the only one.
    cache.nextFrame();
    cache.release(TextureKey::Kind::frame, 1);
    cache.nextFrame();
    EXPECT_EQ(standIn(48, 4, 4), 0);
    cache.add(sized(1, 70), plain.pixels);
    EXPECT_EQ(standIn(48, 4, 4), 70);
}

}  // namespace
}  // namespace velmora
