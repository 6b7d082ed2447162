#include <SDL_image.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "base/error.h"
#include "host/art_fixture.h"
#include "host/gfx/art_values.h"
#include "host/gfx/frame_recipe.h"
#include "host/gfx/rasteriser.h"
#include "host/gfx/workers.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Color kClear{0, 0, 0, 0};
/// Red on the left, and `color` on the right.
const std::string kFlag = R"(<frame name="flag" size="20x20" color="#00f">
    <rect width="{w/2}" height="{h}" fill="#f00"/><rect x="{w/2}" width="{w/2}" height="{h}" fill="{color}"/></frame>)";

class ArtTest : public ArtFixture {
protected:
    Bitmap picture(std::string_view name) {
        const Frame& frame = art->frame(name);
        return rasterise(fonts, frame, wholePixels(frame.size.width), wholePixels(frame.size.height));
    }
};

TEST_F(ArtTest, CopiesTakeParametersEffectsAndPlaces) {
    const struct {
        const char* entry;
        int x, y;
        Color expected;
    } cases[] = {
        {R"(like="flag"/>)", 15, 10, kBlue},
        {R"(like="flag" color="{leaf}"/>)", 15, 10, kGreen},
        {R"(like="flag" color="{leaf-50}"/>)", 15, 10, {0, 128, 0}},
        {R"(like="flag" color="{leaf+50}"/>)", 15, 10, {128, 255, 128}},
        {R"(like="flag" color="{leaf*0.5}"/>)", 15, 10, {0, 128, 0, 128}},
        {R"x(like="flag" color="v(#f00,#0f0 50%,#0f0)"/>)x", 15, 14, kGreen},
        {R"(like="flag" size="60x20"/>)", 25, 10, kRed},
        {R"(like="flag" flip="x"/>)", 5, 10, kBlue},
        {R"(like="flag" rotate="90"/>)", 15, 5, kRed},
        {R"(like="flag" view="10,0,10,20"/>)", 2, 10, kBlue},
        {R"(like="flag" opacity="0.5"/>)", 5, 10, {128, 0, 0, 128}},
        {R"(like="flag" tint="#808080"/>)", 5, 10, {128, 0, 0}},
        {R"(like="flag" grey="true"/>)", 5, 10, {76, 76, 76}},
        {R"(like="flag" clip="10"/>)", 1, 1, kClear},
        {R"(like="flag" box="5,5,10,10" outline="3,#0f0"/>)", 3, 10, kGreen},
        {R"(like="flag" box="5,5,10,10" outline="3,#0f0"/>)", 0, 10, kClear},
        {R"(like="flag" box="5,5,10,10" shadow="3"/>)", 10, 16, {0, 0, 0, 110}},
        // A layer keeps its own default against a parameter of the same name around it.
        {R"(size="20x20" color="#0f0"><layer like="flag"/></frame>)", 15, 10, kBlue},
        {R"(like="flag"><repeat count="3"><rect x="{i*6+1}" width="2" height="9" fill="#0f0"/></repeat></frame>)", 13,
         4, kGreen},
        // SVG after an emoji covers it.
        {R"(size="20x20"><emoji text="🍅"/><layer like="flag"/></frame>)", 12, 10, kBlue},
        {R"(size="20x20"><text text="I" color="#0f0"/></frame>)", 10, 10, kGreen},
        {R"(size="20x20"><image file="square.svg"/></frame>)", 10, 10, kBlue},
    };
    writeFixture(folder.path() / "art/square.svg",
                 R"(<svg width="4" height="4"><rect width="4" height="4" fill="#00f"/></svg>)");
    for (const auto& [entry, x, y, expected] : cases) {
        load(kFlag + R"(<color name="leaf" value="#0f0"/><frame name="a.png" )" + entry);
        EXPECT_THAT(picture("a.png").at(x, y), IsAbout(expected)) << entry;
    }
}

TEST_F(ArtTest, APaintedPictureFillsItsBoxAndADamagedOneIsNamed) {
    writeFixture(folder.path() / "art/damaged.png", "\x89PNG");
    // Two pixels: red, and clear.
    std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 0, 0};
    SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormatFrom(pixels, 2, 1, 32, sizeof pixels, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(painted, (folder.path() / "art/painted.png").c_str());
    SDL_FreeSurface(painted);
    load(
        R"(<frame name="a.png" size="20x20"><rect width="20" height="20" fill="#00f"/><image file="painted.png"/></frame>
            <frame name="b.png" size="20x20"><image file="damaged.png"/></frame>)");

    EXPECT_THAT(picture("a.png").at(1, 10), IsAbout(kRed));
    EXPECT_THAT(picture("a.png").at(18, 10), IsAbout(kBlue));
    EXPECT_THAT([&] { picture("b.png"); }, ThrowsMessage<Error>(HasSubstr("damaged.png")));
}

TEST_F(ArtTest, AResizedNineSliceKeepsItsBorders) {
    load(R"(<frame name="box" size="12x12" insets="4"><rect width="12" height="12" fill="#f00"/>
              <rect x="4" y="4" width="4" height="4" fill="#00f"/></frame>
            <frame name="wide.png" like="box" size="60x12"/>)");
    const Bitmap wide = picture("wide.png");
    EXPECT_EQ(art->frame("wide.png").insets, (Insets{4, 4, 4, 4}));
    EXPECT_THAT((std::array{wide.at(3, 6), wide.at(4, 6), wide.at(55, 6), wide.at(56, 6)}),
                ElementsAre(kRed, kBlue, kBlue, kRed));
}

TEST_F(ArtTest, WhileSharedAWholePictureIsPaintedOnceForItsRecipeAndSizeAndOneThatDrawsAFileEachTime) {
    writeFixture(folder.path() / "art/square.svg",
                 R"(<svg width="4" height="4"><rect width="4" height="4" fill="#00f"/></svg>)");
    load(kFlag + R"(<frame name="file.png" size="20x20"><image file="square.svg"/></frame>)");
    // Recipes emptied once painted show whether a later picture was painted again.
    const auto recipe = std::make_shared<FrameRecipe>(*art->frame("flag").recipe);
    const auto other = std::make_shared<FrameRecipe>(*recipe);
    Frame flag = art->frame("flag");
    flag.recipe = recipe;
    Frame twin = flag;
    twin.recipe = other;
    const Frame& file = art->frame("file.png");
    const auto left = [&](const Frame& frame, int side) { return rasterise(fonts, frame, side, side).at(1, 1); };

    auto shared = sharePicturesWhileHeld();
    EXPECT_EQ(shared, sharePicturesWhileHeld());
    EXPECT_THAT(left(flag, 20), IsAbout(kRed));
    EXPECT_THAT(left(file, 20), IsAbout(kBlue));
    recipe->layers.clear();
    other->layers.clear();
    writeFixture(folder.path() / "art/square.svg",
                 R"(<svg width="4" height="4"><rect width="4" height="4" fill="#0f0"/></svg>)");
    EXPECT_THAT(left(flag, 20), IsAbout(kRed)) << "the same recipe at the same size";
    EXPECT_EQ(rasteriseSliced(fonts, flag, {2, 2, 2, 2}, {20, 20}, 20, 20).at(1, 1), kRed) << "the source of a slice";
    EXPECT_EQ(left(flag, 21), kClear) << "another size";
    EXPECT_EQ(left(twin, 20), kClear) << "another recipe";
    Frame larger = flag;
    larger.size = {30, 30};
    EXPECT_EQ(left(larger, 20), kClear) << "the same recipe for a frame of another size";
    EXPECT_THAT(left(file, 20), IsAbout(kGreen)) << "a file is read again";
    shared.reset();
    EXPECT_EQ(left(flag, 20), kClear) << "no longer shared";
}

TEST_F(ArtTest, SharedPicturesStayWithinTheirBudgetTheLeastLatelyAskedForGoingFirst) {
    load(kFlag);
    const auto recipe = std::make_shared<FrameRecipe>(*art->frame("flag").recipe);
    Frame flag = art->frame("flag");
    flag.recipe = recipe;
    const auto left = [&](int side) { return rasterise(fonts, flag, side, side).at(1, 1); };
    const auto bytes = [](int side) { return std::size_t{4} * side * side; };

    // Room for the pictures of 20 and 22 pixels, not for those of 20, 21 and 22.
    auto shared = sharePicturesWhileHeld(bytes(20) + bytes(22) + 100);
    left(20);
    left(21);
    left(20);
    left(22);
    EXPECT_EQ(heldOf(*shared).count, 2u);
    EXPECT_EQ(heldOf(*shared).bytes, bytes(20) + bytes(22));
    recipe->layers.clear();
    EXPECT_EQ(left(40), kClear);
    EXPECT_EQ(heldOf(*shared).count, 2u) << "a picture larger than the budget is not kept";
    EXPECT_THAT(left(20), IsAbout(kRed)) << "asked for again";
    EXPECT_THAT(left(22), IsAbout(kRed)) << "the last painted";
    EXPECT_EQ(left(21), kClear) << "the least lately asked for went first";
}

TEST_F(ArtTest, TheMostSpecificNameWinsAndAFamilyNeedsItsOriginal) {
    load(R"(<frame name="{any}_head.png" size="1x1"/>
            <frame name="{who}_big_head.png" like="figure.{who}"/>
            <frame name="figure.ann" size="2x2"/>
            <frame name="ann_head.png" size="3x3"/>
            <frame name="ann_head.png" size="4x4"/>)");
    EXPECT_EQ(art->frame("ann_big_head.png").size.width, 2);
    EXPECT_EQ(art->frame("bob_big_head.png").size.width, 1);
    EXPECT_EQ(art->frame("ann_head.png").size.width, 3);
    EXPECT_EQ(art->find("_head.png"), nullptr);
    EXPECT_THAT([&] { art->frame("feet.png"); }, ThrowsMessage<Error>(HasSubstr("feet.png")));
    EXPECT_THAT(art->duplicates(), ElementsAre(AllOf(HasSubstr("art/test.xml:6"), HasSubstr("art/test.xml:5"))));
}

/// How far apart two pictures of one size are, channel by channel.
struct Difference {
    int worst = 0;
    /// Pixels off by more than a little.
    int unlike = 0;
};

Difference compare(const Bitmap& p, const Bitmap& q) {
    Difference found;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const Color a = p.at(x, y);
            const Color b = q.at(x, y);
            const int difference =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            found.worst = std::max(found.worst, difference);
            found.unlike += difference > 8;
        }
    }
    return found;
}

Bitmap readWhole(const std::string& shapes, int width, int height) {
    const std::string document = fmt::format(R"svg(<svg width="{}" height="{}">{}</svg>)svg", width, height, shapes);
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    Bitmap whole = Bitmap::take(IMG_LoadSVG_RW(stream));
    SDL_RWclose(stream);
    return whole;
}

/// A nine-slice is cut from its picture at its own size, which is painted once for every size that it shows at and kept
/// while the budget lasts, the least lately asked for going first: each size is what cutting it anew gives.
TEST_F(ArtTest, TheSizesOfANineSliceAreCutFromOnePictureKeptWithinABudget) {
    load(R"(<frame name="box" size="12x12" insets="4"><rect width="12" height="12" fill="#f00"/>
              <path d="M4 4L8 4L8 8Z" fill="#00f"/></frame>
            <frame name="ring" size="12x12" insets="3"><circle cx="6" cy="6" r="5" fill="#0f0"/></frame>
            <frame name="bar" size="12x12" insets="2"><rect width="12" height="6" fill="#00f"/></frame>)");
    const Frame& box = art->frame("box");
    SliceSources kept;
    // Corners too large for the smallest box shrink, which cuts it from a smaller picture.
    for (const Size size : {Size{60, 12}, Size{30, 40}, Size{12, 12}, Size{6, 6}}) {
        const int width = wholePixels(size.width * 2);
        const int height = wholePixels(size.height * 2);
        const Bitmap cut = rasteriseSliced(fonts, box, box.insets, size, width, height, nullptr, &kept);
        const Difference difference = compare(cut, rasteriseSliced(fonts, box, box.insets, size, width, height));
        EXPECT_EQ(difference.worst, 0) << size.width << "x" << size.height;
    }
    EXPECT_EQ(kept.count(), 2u);
    EXPECT_EQ(kept.bytes(), std::size_t{4} * (24 * 24 + 18 * 18));

    int painted = 0;
    const auto paint = [&painted] {
        ++painted;
        return Bitmap(10, 10);
    };
    SliceSources few(std::size_t{4} * 10 * 10 * 2);
    const auto ask = [&](std::string_view frame) { few.get(art->frame(frame).recipe, 10, 10, paint); };
    ask("box");
    ask("box");
    ask("ring");
    ask("box");
    EXPECT_EQ(painted, 2);
    ask("bar");  // The ring goes, asked for least lately.
    ask("box");
    EXPECT_EQ(painted, 3);
    ask("ring");
    EXPECT_EQ(painted, 4);
    EXPECT_EQ(few.count(), 2u);
    // A picture larger than the whole budget is painted each time it is asked for.
    few.get(art->frame("box").recipe, 40, 40, paint);
    few.get(art->frame("box").recipe, 40, 40, paint);
    EXPECT_EQ(painted, 6);
}

/// A picture painted ahead, as a frame ends, is waited for by a thread that asks for it meanwhile, and shares a fault
/// of the painting, after which it is painted anew; one that a thread paints as it needs it is painted again by another
/// that asks meanwhile, which may paint it faster, and kept once.
TEST_F(ArtTest, ANineSliceSourcePaintedAheadIsWaitedFor) {
    load(R"(<frame name="box" size="12x12" insets="4"><rect width="12" height="12" fill="#f00"/></frame>)");
    const auto& recipe = art->frame("box").recipe;
    SliceSources kept;
    std::atomic<int> painted = 0;
    std::atomic<bool> started = false;
    const auto slowly = [&](bool fails) {
        return [&, fails] {
            ++painted;
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (fails) throw Error("unreadable");
            return Bitmap(10, 10);
        };
    };
    const auto whileAnotherPaints = [&](int side, bool ahead, bool fails, const std::function<void()>& ask) {
        started = false;
        std::thread painter([&] {
            try {
                kept.get(recipe, side, side, slowly(fails), ahead);
            } catch (const Error&) {
                EXPECT_TRUE(fails);
            }
        });
        while (!started) std::this_thread::yield();
        ask();
        painter.join();
    };

    std::shared_ptr<const Bitmap> second;
    whileAnotherPaints(10, true, false, [&] {
        EXPECT_TRUE(kept.has(recipe, 10, 10)) << "known while it is painted ahead";
        second = kept.get(recipe, 10, 10, slowly(false));
    });
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(second, kept.get(recipe, 10, 10, slowly(false)));
    EXPECT_EQ(kept.bytes(), std::size_t{4} * 10 * 10);

    whileAnotherPaints(20, true, true,
                       [&] { EXPECT_THROW(kept.get(recipe, 20, 20, slowly(true)), Error) << "the fault is shared"; });
    EXPECT_EQ(painted, 2);
    EXPECT_FALSE(kept.has(recipe, 20, 20));

    whileAnotherPaints(30, false, false, [&] {
        EXPECT_FALSE(kept.has(recipe, 30, 30));
        kept.get(recipe, 30, 30, [&] {
            ++painted;
            return Bitmap(30, 30);
        });
    });
    EXPECT_EQ(painted, 4) << "painted twice";
    EXPECT_EQ(kept.count(), 2u);
    EXPECT_EQ(kept.bytes(), std::size_t{4} * (10 * 10 + 30 * 30));
}

TEST_F(ArtTest, ACrowdedPictureInBandsIsTheReadersWhole) {
    // A square turned across many bands, under rows of rings crowded enough that bands are halved, whose strokes
    // reach across the edges of bands.
    std::string shapes =
        R"svg(<rect x="80" y="80" width="240" height="240" fill="#0f0" opacity="0.5" transform="rotate(30 200 200)"/>)svg";
    for (int i = 0; i < 1200; ++i) {
        shapes += fmt::format(R"svg(<circle cx="{}" cy="{}" r="3" fill="#f00" stroke="#00f" stroke-width="5"/>)svg",
                              i % 60 * 7 - 6, i / 60 * 10 + 124);
    }
    shapes += R"svg(<path d="M20 380A170 40 0 0 1 380 380" fill="none" stroke="#ff0" stroke-width="9"/>)svg";
    load(R"svg(<frame name="crowd.png" size="400x400">)svg" + shapes + "</frame>");
    const Bitmap whole = readWhole(shapes, 400, 400);

    // Bands move the shapes by whole rows, which only rounding notices: an edge pixel may gain or lose a sample.
    constexpr int kRounding = 60;
    Workers workers(4);
    for (Workers* side : {static_cast<Workers*>(nullptr), &workers}) {
        const Difference difference = compare(rasterise(fonts, art->frame("crowd.png"), 400, 400, side), whole);
        EXPECT_LE(difference.worst, kRounding);
        EXPECT_LT(difference.unlike, 400 * 400 / 200);
    }
}

/// What the reader draws is laid where it is placed and clipped to the picture: partly over an edge or a corner, or
/// wholly beyond one, where it leaves every pixel as it was.
TEST_F(ArtTest, AReadPictureIsLaidWhereItIsPlacedAndClippedToTheBitmap) {
    constexpr int kSide = 8;
    const std::string document = R"svg(<svg width="4" height="4"><rect width="4" height="4" fill="#f00"/></svg>)svg";
    const struct {
        SDL_Point place;
        SDL_Rect covered;
    } cases[] = {
        {{2, 3}, {2, 3, 4, 4}}, {{-2, -1}, {0, 0, 2, 3}}, {{6, 6}, {6, 6, 2, 2}}, {{kSide, 7}, {}},
        {{kSide + 9, 0}, {}},   {{0, kSide}, {}},         {{-4, kSide - 1}, {}},  {{3, -4}, {}},
    };
    for (const auto& laid : cases) {
        Bitmap target(kSide, kSide);
        SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
        target.drawTaken(IMG_LoadSVG_RW(stream), laid.place.x, laid.place.y);
        SDL_RWclose(stream);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const SDL_Point at{x, y};
                const Color expected = SDL_PointInRect(&at, &laid.covered) ? Color{255, 0, 0, 255} : kClear;
                EXPECT_EQ(target.at(x, y), expected) << laid.place.x << "," << laid.place.y << ": " << x << "," << y;
            }
        }
    }
}

TEST_F(ArtTest, NeighbouringLayersOfMarkupEachLieWhereTheyArePlaced) {
    // Paths go through the SVG reader, where neighbours that lie alike share a group.
    load(R"(<frame name="square" size="10x10" color="#f00"><path d="M0 0H10V10H0Z" fill="{color}"/></frame>
        <frame name="row" size="40x10"><layer like="square" box="0,0,10,10"/><layer like="square" box="0,0,10,10"/>
        <layer like="square" box="10,0,10,10" color="#00f"/><layer like="square" box="30,0,10,10"/></frame>)");
    const Bitmap row = picture("row");
    const Color red{255, 0, 0, 255};
    const Color blue{0, 0, 255, 255};
    EXPECT_EQ(row.at(5, 5), red);
    EXPECT_EQ(row.at(15, 5), blue);
    EXPECT_EQ(row.at(25, 5), kClear);
    EXPECT_EQ(row.at(35, 5), red);
}

TEST_F(ArtTest, AStrokedPathKeepsItsCloseWhereverItsStrokeIsSet) {
    // Without its close the square would lack its left side.
    load(R"(<frame name="own.png" size="40x40"><path d="M10 10H30V30H10Z" fill="none" stroke="#f00" stroke-width="4"/>
        </frame><frame name="around.png" size="40x40"><g stroke="#f00" stroke-width="4"><path d="M10 10H30V30H10Z"
        fill="none"/></g></frame>)");
    for (const char* name : {"own.png", "around.png"}) EXPECT_EQ(picture(name).at(10, 20), kRed) << name;
}

TEST_F(ArtTest, PlainRectanglesAreFilledAsTheReaderFillsThemAndInTurnWithTheRest) {
    // Plain and graded fills with uneven edges, faded and not, between shapes that only the reader draws and that
    // cover them in part, with a stroked and a rounded rectangle and a gradient with stops out of turn, which the
    // reader draws. Then a fill between a gradient of the entry's own and the shape that uses it.
    const std::string plain = R"svg(<rect x="10.5" y="4.25" width="170.3" height="120.6" fill="#2060a0"/>
        <circle cx="120" cy="90" r="40" fill="#f80" opacity="0.7"/>
        <rect x="30" y="60.4" width="150" height="90.2" fill="url(#paint0)" opacity="0.6"/>
        <rect x="90" y="20" width="60" height="60" fill="#0f0" opacity="0.5" stroke="#000" stroke-width="4"/>
        <rect x="4" y="150" width="60" height="40" rx="8" fill="#f0f"/>
        <path d="M0 200L200 0" stroke="#fff" stroke-width="6"/>
        <rect x="120.7" y="140" width="0.6" height="50.5" fill="#ff0"/>
        <rect x="140" y="130" width="50" height="60" fill="url(#paint1)"/>)svg";
    const std::string own = R"svg(<defs><linearGradient id="own"><stop offset="0" stop-color="#0ff"/>
        <stop offset="1" stop-color="#f0f"/></linearGradient></defs>
        <rect x="10" y="10" width="40" height="40" fill="#00f"/><circle cx="100" cy="100" r="60" fill="url(#own)"/>)svg";
    const std::string gradient = R"svg(<defs><linearGradient id="paint0" x1="0%" y1="0%" x2="0%" y2="100%">
        <stop offset="0" stop-color="#ff0000"/><stop offset="0.3" stop-color="#00ff00" stop-opacity="0.533"/>
        <stop offset="1" stop-color="#0000ff"/></linearGradient>
        <linearGradient id="paint1" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0.6" stop-color="#ff0000"/>
        <stop offset="0.2" stop-color="#00ff00"/><stop offset="1" stop-color="#0000ff"/></linearGradient></defs>)svg";
    std::string entry = plain;
    entry.replace(entry.find("url(#paint0)"), 12, "v(#f00,#0f08 30%,#00f)");
    // Stops out of turn, which the reader puts in order.
    entry.replace(entry.find("url(#paint1)"), 12, "v(#f00 60%,#0f0 20%,#00f)");
    load(R"svg(<frame name="plain.png" size="200x200">)svg" + entry + R"svg(</frame>
        <frame name="own.png" size="200x200">)svg" +
         own + "</frame>");

    // The reader takes five samples down each pixel, where a fill measures what it covers, and it keeps colours
    // premultiplied as it blends, which rounds them differently.
    constexpr int kRounding = 40;
    Workers workers(4);
    for (const auto& [name, shapes] : {std::pair{"plain.png", gradient + plain}, std::pair{"own.png", own}}) {
        // Half as large again, so that the edges fall elsewhere on the pixels.
        const Bitmap whole = readWhole(R"svg(<g transform="scale(1.5)">)svg" + shapes + "</g>", 300, 300);
        for (Workers* side : {static_cast<Workers*>(nullptr), &workers}) {
            const Difference difference = compare(rasterise(fonts, art->frame(name), 300, 300, side), whole);
            EXPECT_LE(difference.worst, kRounding) << name;
            EXPECT_LT(difference.unlike, 300 * 300 / 200) << name;
        }
    }
}

TEST_F(ArtTest, FramesBuiltAheadAreTheOnesFoundAndAFaultWaitsUntilTheFrameIsWanted) {
    std::string entries;
    std::vector<std::string> names;
    for (int i = 1; i <= 60; ++i) {
        entries += fmt::format(R"(<frame name="f{0}.png" size="{0}x8"><repeat count="{0}"><rect x="{{i}}" width="1"
            height="8" fill="#f00"/></repeat></frame>)",
                               i);
        names.push_back(fmt::format("f{}.png", i));
    }
    names.emplace_back("broken.png");
    load(entries + R"(<frame name="broken.png" size="8x8"><rect width="{missing}" height="8"/></frame>)");
    // Asking whether a frame is built builds nothing, so a broken one is not found out.
    EXPECT_EQ(art->built("f1.png"), nullptr);
    EXPECT_EQ(art->built("broken.png"), nullptr);

    art->buildAhead(names);
    // Asked for the other way round, so that some are still being built ahead.
    std::vector<const Frame*> found;
    for (int i = 60; i >= 1; --i) {
        const Frame& frame = art->frame(fmt::format("f{}.png", i));
        EXPECT_EQ(frame.size.width, i);
        found.push_back(&frame);
    }
    EXPECT_THAT([&] { art->frame("broken.png"); }, ThrowsMessage<Error>(HasSubstr("missing")));
    EXPECT_EQ(art->built("broken.png"), nullptr);
    art->buildAhead(names);
    for (int i = 60; i >= 1; --i) {
        EXPECT_EQ(&art->frame(fmt::format("f{}.png", i)), found[60 - i]);
        EXPECT_EQ(art->built(fmt::format("f{}.png", i)), found[60 - i]);
    }
}

TEST_F(ArtTest, AFaultIsReportedWithItsFileAndLine) {
    const std::string open = "<frame name=\"a.png\" size=\"8x8\">\n";
    const std::pair<std::string, const char*> cases[] = {
        {open + "<rect</frame>", "art/test.xml:3"},
        {open + "</frame><sprite name=\"b\"/>", "<frame>"},
        {open + "<box/></frame>", "<box>"},
        {open + "<g><emoji text=\"x\"/></g></frame>", "<emoji>"},
        {open + "<layer like=\"nobody\"/></frame>", "nobody"},
        {open + "<rect fill=\"{mauve}\"/></frame>", "mauve"},
        {open + "<rect fill=\"#12g\"/></frame>", "#12g"},
        {open + "<rect x=\"{w/0}\"/></frame>", "zero"},
        {open + "<emoji box=\"1,2,3\"/></frame>", "1,2,3"},
        {open + "<repeat count=\"1e9\"/></frame>", "count"},
        {open + "<image file=\"../../secret.png\"/></frame>", "secret.png"},
        {"\n<frame name=\"a.png\"/>", "no size"},
        {"\n<frame name=\"a.png\" like=\"a.png\"/>", "without end"},
    };
    for (const auto& [entries, word] : cases) {
        EXPECT_THAT([&] { load(entries).frame("a.png"); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("art/test.xml:3: "), HasSubstr(word))))
            << entries;
    }
}

TEST(ArtScopeTest, ExpressionsReadLeftToRightAndEachStepIsWrittenWithSixDigits) {
    const ArtScope palette(nullptr, {{"ink", "#204060"}, {"w", "12"}});
    const ArtScope scope(&palette, {{"w", "30"}, {"half", "0.5"}});
    const std::pair<const char*, const char*> cases[] = {
        {"{w}x{half}", "30x0.5"},  {"{1+2*3}", "9"},
        {"{0-w*2+1}", "-59"},      {"{10/3}", "3.33333"},
        {"{10/3*3}", "9.99999"},   {"{w*100000}", "3e+06"},
        {"{7%w%4}", "3"},          {"{ink}", "#204060"},
        {"{ink+50}", "#90a0b0ff"}, {"{ink-50*half}", "#10203080"},
        {"{#fff*0}", "#ffffff00"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(scope.expand(text), value) << text;

    const std::pair<const char*, const char*> faults[] = {
        {"{w", "closing brace"},
        {"{mauve}", "mauve"},
        {"{w/0}", "zero"},
        {"{w+}", "\"\""},
        {"{w+ink}", "\"#204060\" is not a number"},
        {"{ink/2}", "take \"/\""},
    };
    for (const auto& [text, word] : faults) {
        EXPECT_THAT([&] { scope.expand(text); }, ThrowsMessage<Error>(HasSubstr(word))) << text;
    }
}

}  // namespace
}  // namespace velmora
