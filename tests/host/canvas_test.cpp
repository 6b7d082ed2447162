#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "base/error.h"
#include "host/art_fixture.h"
#include "host/gfx/canvas_step.h"
#include "host/offscreen.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Size kWindow{100, 100};

/// The first of a frame's copies that lays a picture: a frame that leaves some of the output bare clears it first.
const SdlCanvas::Copy& laidPicture(const std::vector<SdlCanvas::Copy>& copies) {
    const auto picture = std::ranges::find_if(copies, [](const SdlCanvas::Copy& copy) { return !copy.fill; });
    if (picture == copies.end()) throw std::logic_error("the frame laid no picture");
    return *picture;
}

/// A window of 100x100 points in the middle of 240x200 pixels.
class CanvasTest : public ArtFixture {
protected:
    CanvasTest() {
        load(R"(<frame name="corner.png" size="100x100"><rect width="100" height="100" fill="#00f"/>
                  <rect width="50" height="50" fill="#f00"/></frame>
                <frame name="margins.png" size="100x100"><rect x="60" y="10" width="20" height="20" fill="#f00"/></frame>
                <frame name="framed.png" size="100x100"><rect width="100" height="100" fill="#f008"/>
                  <rect x="10" y="10" width="80" height="80" fill="#00f"/></frame>)");
        canvas.beginFrame(kWindow);
    }

    /// Blue, with a red quarter at the top left.
    const Frame& corner() { return art->frame("corner.png"); }

    /// Ends the frame first.
    Color at(int x, int y) {
        canvas.finishFrame();
        SDL_RenderFlush(screen.renderer());
        return screen.pixel(20 + 2 * x, 199 - 2 * y);
    }

    /// An output of the screen's size with a software renderer of its own: a canvas on it keeps no pixels of its
    /// pictures, so the renderer lays all of them.
    struct RendererOutput {
        explicit RendererOutput(Size size = {240, 200})
            : output(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                                    SDL_PIXELFORMAT_RGB888),
                     SDL_FreeSurface) {}

        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> output;
        std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{SDL_CreateSoftwareRenderer(output.get()),
                                                                        SDL_DestroyRenderer};
    };

    /// Lays the scene, twice as the first rasterises, on a large offscreen canvas and on a renderer alone: the two
    /// must show the same pixels, and the scene must draw something, where it makes the two places differ.
    void expectLaidAsTheRendererLays(const std::function<void(SdlCanvas&)>& scene, SDL_Point drawn, SDL_Point bare) {
        constexpr Size kLarge{400, 240};
        Offscreen large{{800, 480}, fonts};
        const RendererOutput other({800, 480});
        SdlCanvas byRenderer(other.renderer.get(), fonts);
        for (SdlCanvas* laid : {&large.canvas(), &byRenderer}) {
            for (int frame = 0; frame < 2; ++frame) {
                laid->beginFrame(kLarge);
                scene(*laid);
                laid->finishFrame();
            }
        }
        SDL_RenderFlush(large.renderer());
        SDL_RenderFlush(other.renderer.get());
        EXPECT_EQ(pixelsApart(large, other.output.get()), 0);
        EXPECT_NE(large.pixel(drawn.x, drawn.y), large.pixel(bare.x, bare.y));
    }

    /// Fading across, with a translucent square.
    const Frame& loadFading() {
        load(R"art(<frame name="fading.png" size="100x100"><rect width="100" height="100" fill="h(#ff000000,#40c0ff)"/>
                  <rect x="10" y="10" width="30" height="30" fill="v(#00ff0080,#ffffff10)"/></frame>)art");
        return art->frame("fading.png");
    }

    /// How many pixels of the screen differ from those of an output of its size.
    int pixelsApart(const SDL_Surface* output) { return pixelsApart(screen, output); }
    static int pixelsApart(const Offscreen& drawn, const SDL_Surface* output) {
        int differing = 0;
        for (int y = 0; y < output->h; ++y) {
            for (int x = 0; x < output->w; ++x) {
                Color expected;
                const auto* row = static_cast<const std::uint8_t*>(output->pixels) + y * output->pitch;
                std::uint32_t value = 0;
                std::memcpy(&value, row + x * 4, 4);
                SDL_GetRGB(value, output->format, &expected.r, &expected.g, &expected.b);
                differing += drawn.pixel(x, y) != expected;
            }
        }
        return differing;
    }

    Offscreen screen{{240, 200}, fonts};
    SdlCanvas& canvas = screen.canvas();
};

TEST(PixelArithmetic, IntersectsAsTheLibraryDoes) {
    const SDL_Rect areas[] = {{0, 0, 10, 10}, {5, 5, 10, 10}, {10, 0, 5, 5}, {-3, 2, 4, 20},
                              {2, 2, 0, 5},   {3, 3, 4, -1},  {9, 9, 1, 1},  {-20, -20, 50, 50}};
    for (const SDL_Rect& a : areas) {
        for (const SDL_Rect& b : areas) {
            SDL_Rect ours{1, 2, 3, 4};
            SDL_Rect theirs = ours;
            EXPECT_EQ(intersect(a, b, ours), SDL_IntersectRect(&a, &b, &theirs) == SDL_TRUE);
            EXPECT_TRUE(SDL_RectEquals(&ours, &theirs) || (SDL_RectEmpty(&ours) && SDL_RectEmpty(&theirs)));
            SDL_Rect inPlace = a;
            intersect(inPlace, b, inPlace);
            EXPECT_TRUE(SDL_RectEquals(&inPlace, &theirs) || (SDL_RectEmpty(&inPlace) && SDL_RectEmpty(&theirs)));
        }
    }
}

TEST(PixelArithmetic, RoundsHalvesAwayFromZeroAsTheLibraryDoes) {
    const float nextBelowHalf = std::nextafter(0.5f, 0.f);
    for (const float value :
         {0.f, -0.f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, nextBelowHalf, -nextBelowHalf, std::nextafter(2.5f, 0.f),
          99.49f, -1234.75f, 8388607.5f, -8388607.5f, 8388608.f, 1e9f, -1e9f}) {
        EXPECT_EQ(nearestWhole(value), static_cast<int>(std::lround(value))) << value;
    }
}

TEST_F(CanvasTest, TransformsPutThePictureWhereTheSceneMeansIt) {
    const std::pair<Transform, Point> redQuarter[] = {
        {{}, {25, 75}},
        {{-1, 0, 0, 1, 100, 0}, {75, 75}},
        {{1, 0, 0, -1, 0, 100}, {25, 25}},
        {{-1, 0, 0, -1, 100, 100}, {75, 25}},
        {{0, -1, 1, 0, 0, 100}, {75, 75}},  // A quarter turn clockwise.
        {{0, 1, 1, 0, 0, 0}, {75, 25}},     // The same, mirrored first.
    };
    for (const auto& [transform, red] : redQuarter) {
        canvas.beginFrame(kWindow);
        canvas.drawFrame(corner(), kWindow, {}, transform, {});
        for (const Point place : {Point{25, 25}, {25, 75}, {75, 25}, {75, 75}}) {
            EXPECT_THAT(at(place.x, place.y), IsAbout(place == red ? kRed : kBlue)) << red.x << "," << red.y;
        }
    }
    EXPECT_EQ(canvas.toPoints({70, 50}), (Point{25, 75}));
}

/// A frame clears the output before it draws, beneath its pictures and around the window, even where the frame before
/// laid an opaque picture over all of it.
TEST_F(CanvasTest, EachFrameStartsFromBlack) {
    canvas.drawFrame(corner(), kWindow, {}, {}, {});
    EXPECT_THAT(at(75, 25), IsAbout(kBlue));
    for (int frame = 0; frame < 2; ++frame) {
        canvas.beginFrame(kWindow);
        canvas.drawFrame(art->frame("margins.png"), kWindow, {}, {}, {});
        EXPECT_THAT(at(70, 80), IsAbout(kRed)) << frame;
        EXPECT_THAT(at(75, 25), IsAbout(kBlack)) << frame;
        EXPECT_THAT(at(25, 75), IsAbout(kBlack)) << frame;
        EXPECT_THAT(screen.pixel(5, 100), IsAbout(kBlack)) << frame;
    }
}

/// Textures leave out transparent margins, which must not move what shows.
TEST_F(CanvasTest, APictureWithMarginsShowsWhereTheWholeOneWould) {
    const Frame& margins = art->frame("margins.png");
    constexpr float kTurn = 0.5236f;  // A twelfth of a turn clockwise, about the middle.
    const float cos = std::cos(kTurn);
    const float sin = std::sin(kTurn);
    const Transform transforms[] = {
        {},
        {-1, 0, 0, 1, 100, 0},
        {-1, 0, 0, -1, 100, 100},
        {0, -1, 1, 0, 0, 100},
        {0.5f, 0, 0, 0.5f, 10, 20},
        {cos, -sin, sin, cos, 50 - 50 * (cos + sin), 50 - 50 * (cos - sin)},
    };
    // Of the box, y up: the red square spans 60 to 80 across and 70 to 90 up.
    const Point red[] = {{70, 80}, {63, 73}, {77, 87}, {63, 87}};
    const Point clear[] = {{55, 80}, {85, 80}, {70, 65}, {70, 95}, {20, 20}};
    // A picture faded a little is turned by the canvas itself on the software renderer, a plain one by the renderer.
    for (const Paint& paint : {Paint{}, Paint{.tint = {255, 255, 255, 250}}}) {
        for (const Transform& transform : transforms) {
            canvas.beginFrame(kWindow);
            canvas.fill(kWindow, kBlue, kBlue, {});
            canvas.drawFrame(margins, kWindow, {}, transform, paint);
            for (const Point place : red) {
                const Point shown = transform.apply(place);
                EXPECT_THAT(at(shown.x, shown.y), IsAbout(kRed)) << shown.x << "," << shown.y;
            }
            for (const Point place : clear) {
                const Point shown = transform.apply(place);
                EXPECT_THAT(at(shown.x, shown.y), IsAbout(kBlue)) << shown.x << "," << shown.y;
            }
        }
    }
    canvas.beginFrame(kWindow);
    canvas.fill(kWindow, kBlue, kBlue, {});
    canvas.drawSector(margins, kWindow, 0.5f, {}, {});
    EXPECT_THAT(at(70, 80), IsAbout(kRed));
    EXPECT_THAT(at(90, 20), IsAbout(kBlue));
}

TEST_F(CanvasTest, PaintIsNotKeptFromOneCallToTheNext) {
    const std::pair<Paint, Color> cases[] = {{{.tint = {255, 255, 255, 128}}, {128, 127, 0}},
                                             {{.additive = true}, {255, 255, 0}},
                                             {{.grey = true}, {76, 76, 76}},
                                             {{.tint = {128, 0, 0}}, {128, 0, 0}},
                                             {{}, kRed}};
    for (const auto& [paint, expected] : cases) {
        canvas.fill(kWindow, kGreen, kGreen, {});
        canvas.drawFrame(corner(), kWindow, {}, {}, paint);
        EXPECT_THAT(at(25, 75), IsAbout(expected));
    }
}

/// The opaque inside of a picture with translucent edges covers what is beneath, and only the edges blend with it.
TEST_F(CanvasTest, APictureWithTranslucentEdgesBlendsThemAlone) {
    const Frame& framed = art->frame("framed.png");
    // Of the red edge, whose alpha is 136, and of the blue inside, each over the green.
    const std::array<std::tuple<Paint, Color, Color>, 3> cases{{
        {{}, {136, 119, 0}, kBlue},
        {{.tint = {128, 128, 128}}, {68, 119, 0}, {0, 0, 128}},
        {{.tint = {255, 255, 255, 128}}, {68, 187, 0}, {0, 127, 128}},
    }};
    for (const auto& [paint, edge, inside] : cases) {
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kGreen, kGreen, {});
        canvas.drawFrame(framed, kWindow, {}, {}, paint);
        for (const Point place : {Point{4, 50}, {50, 96}, {96, 96}, {50, 4}}) {
            EXPECT_THAT(at(place.x, place.y), IsAbout(edge)) << place.x << "," << place.y;
        }
        for (const Point place : {Point{12, 12}, {50, 50}, {88, 88}}) {
            EXPECT_THAT(at(place.x, place.y), IsAbout(inside)) << place.x << "," << place.y;
        }
    }
}

/// A moving group whose picture is opaque but for its edges is laid as an opaque inside and the edges around it. A
/// change that lets what is beneath show through the inside must show, and a later group painted on the same textures
/// must show only its own parts.
TEST_F(CanvasTest, AGroupWithAnOpaqueInsideShowsWhatItsPartsWould) {
    const Color veil{255, 255, 255, 128};
    Color right = kRed;
    bool withRight = true;
    const auto parts = [&](const Transform& at) {
        canvas.fill({80, 10}, veil, veil, at * Transform{.tx = 10, .ty = 70});
        canvas.fill({40, 60}, kBlue, kBlue, at * Transform{.tx = 10, .ty = 10});
        if (withRight) canvas.fill({40, 60}, right, right, at * Transform{.tx = 50, .ty = 10});
    };
    const Transform shown{.tx = 5, .ty = 5};  // Whole pixels apart, so that the picture is laid as it was painted.
    const auto frame = [&](const void* group) {
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kGreen, kGreen, {});
        if (group && canvas.drawAsOne(group, {}, shown, [&] { parts({}); })) return true;
        parts(shown);
        return false;
    };
    const Point places[] = {{50, 80}, {35, 45}, {75, 45}, {80, 20}, {5, 5}, {50, 90}};
    const auto pixels = [&] {
        std::vector<Color> seen;
        for (const Point place : places) seen.push_back(at(place.x, place.y));
        return seen;
    };
    struct State {
        Color right;
        bool withRight;
        const void* group;
    };
    const State states[] = {{kRed, true, &right}, {{255, 0, 0, 128}, true, &right}, {kRed, false, &withRight}};
    std::vector<std::vector<Color>> expected;
    for (const State& state : states) {
        right = state.right;
        withRight = state.withRight;
        frame(nullptr);
        expected.push_back(pixels());
    }
    for (std::size_t i = 0; i < std::size(states); ++i) {
        right = states[i].right;
        withRight = states[i].withRight;
        if (i == 0 || states[i].group != states[i - 1].group) {
            if (i > 0) frame(nullptr);  // The last group's picture is let go, and its textures are kept.
            EXPECT_FALSE(frame(states[i].group));
        }
        for (int repeat = 0; repeat < 2; ++repeat) {
            ASSERT_TRUE(frame(states[i].group));
            const std::vector<Color> seen = pixels();
            for (std::size_t p = 0; p < seen.size(); ++p) {
                EXPECT_THAT(seen[p], IsAbout(expected[i][p])) << i << ": " << places[p].x << "," << places[p].y;
            }
        }
    }
}

/// A wide translucent fill is laid in tiles, a narrow one blended directly: both blend alike and stay in their box.
TEST_F(CanvasTest, ATranslucentFillBlendsWithinItsBox) {
    for (const Size box : {Size{100, 100}, Size{90, 70}, Size{10, 10}}) {
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kBlue, kBlue, {});
        canvas.fill(box, {255, 0, 0, 128}, {255, 0, 0, 128}, {});
        for (const Point place : {Point{1, 1}, {box.width - 1, box.height - 1}, {1, box.height - 1}}) {
            EXPECT_THAT(at(place.x, place.y), IsAbout(Color{128, 0, 127})) << box.width << " " << place.x;
        }
        // Past the box, unless it fills the window.
        EXPECT_THAT(at(std::min(box.width + 1, 99.f), 1), IsAbout(box.width < 100 ? kBlue : Color{128, 0, 127}));
        EXPECT_THAT(at(1, std::min(box.height + 1, 99.f)), IsAbout(box.height < 100 ? kBlue : Color{128, 0, 127}));
    }
}

TEST_F(CanvasTest, NothingIsDrawnOutsideTheWindowOrTheClip) {
    canvas.fill({300, 100}, kRed, kBlue, {.tx = -100});
    EXPECT_THAT(at(50, 99), IsAbout(kRed));
    EXPECT_THAT(at(50, 0), IsAbout(kBlue));
    EXPECT_EQ(at(-1, 50), kBlack);

    canvas.beginFrame(kWindow);
    for (const Rect clip : {Rect{10, 10, 20, 20}, Rect{50, 50, 0, 0}}) {
        canvas.setClip(clip);
        canvas.drawFrame(corner(), kWindow, {}, {}, {});
    }
    EXPECT_EQ(at(29, 29), kBlue);
    EXPECT_EQ(at(30, 29), kBlack);
    EXPECT_EQ(at(29, 30), kBlack);
}

/// The offscreen canvas lays pictures with an alpha of their own itself: where the renderer would, and as it would,
/// up to the window's edge and the clip.
TEST_F(CanvasTest, PicturesLaidDirectlyShowWhatTheRendererWouldLay) {
    constexpr Color kShade{10, 20, 30, 200};
    const Frame& fading = loadFading();
    const RendererOutput other;
    SdlCanvas byRenderer(other.renderer.get(), fonts);
    for (SdlCanvas* drawn : {&canvas, &byRenderer}) {
        // The first rasterises and lets the group be drawn part by part; its parts are laid until they hold still,
        // from the third on, and it is painted as one on the last.
        for (int frame = 0; frame < 4; ++frame) {
            drawn->beginFrame(kWindow);
            drawn->fill(kWindow, kBlue, kGreen, {});
            drawn->drawFrame(fading, kWindow, {}, {}, {});
            drawn->drawFrame(fading, {60, 60}, {}, {.tx = 70, .ty = -20}, {});  // Past the window's corner.
            drawn->drawFrame(fading, {40, 40}, {}, {-1, 0, 0, 1, 45, 50}, {});
            // Faded, added and shaded as the renderer would, here on the output itself.
            drawn->fill({180, 150}, kShade, kShade, {.tx = 30, .ty = 20});
            drawn->drawFrame(fading, {60, 60}, {}, {.tx = 150, .ty = 100}, {.tint = {255, 255, 255, 130}});
            drawn->drawFrame(fading, {50, 50}, {}, {.tx = 20, .ty = 120},
                             {.tint = {200, 120, 60, 200}, .additive = true});
            drawn->setClip(Rect{20, 25, 30, 40});
            // A group, painted on a texture of its own, leaves the clip as it was, though it sets its own.
            drawn->drawAsOne(&fading, {}, {}, [&] {
                drawn->fill({20, 20}, kRed, kRed, {.tx = 22, .ty = 26});
                drawn->setClip(Rect{24, 28, 20, 20});
                drawn->drawFrame(fading, {20, 20}, {}, {.tx = 30, .ty = 30}, {});
            });
            drawn->drawFrame(fading, kWindow, {}, {.tx = 5, .ty = 5}, {});
            drawn->fill(kWindow, kShade, kShade, {});
            drawn->setClip(std::nullopt);
            drawn->finishFrame();
        }
    }
    SDL_RenderFlush(screen.renderer());
    SDL_RenderFlush(other.renderer.get());
    EXPECT_EQ(pixelsApart(other.output.get()), 0);
    EXPECT_THAT(at(30, 30), testing::Not(IsAbout(kBlue)));  // The scene drew something.
}

/// A picture tinted below white and blended, as a glow of a hero's colour, is laid by the canvas itself too, as the
/// renderer would lay it, faded or not, and cut by the clip alike.
TEST_F(CanvasTest, ATintedPictureIsLaidDirectlyAsTheRendererWouldLayIt) {
    const Frame& fading = loadFading();
    const RendererOutput other;
    SdlCanvas byRenderer(other.renderer.get(), fonts);
    std::vector<SdlCanvas::Copy> copies;
    for (SdlCanvas* drawn : {&canvas, &byRenderer}) {
        for (int frame = 0; frame < 2; ++frame) {  // The first rasterises.
            drawn->beginFrame(kWindow);
            if (frame == 1 && drawn == &canvas) drawn->recordCopies(&copies);
            drawn->fill(kWindow, kBlue, kGreen, {});
            drawn->drawFrame(fading, {90, 90}, {}, {.tx = -10, .ty = 20}, {.tint = {220, 0, 255, 110}});
            drawn->setClip(Rect{40, 10, 50, 45});
            drawn->drawFrame(fading, {70, 60}, {}, {.tx = 30, .ty = 5}, {.tint = {60, 200, 90, 255}});
            drawn->setClip(std::nullopt);
            drawn->finishFrame();
            drawn->recordCopies(nullptr);
        }
    }
    SDL_RenderFlush(screen.renderer());
    SDL_RenderFlush(other.renderer.get());
    EXPECT_EQ(pixelsApart(other.output.get()), 0);
    EXPECT_THAT(at(30, 60), testing::Not(IsAbout(kBlue)));
    EXPECT_EQ(std::ranges::count_if(copies, [](const SdlCanvas::Copy& copy) { return copy.plain != nullptr; }), 2);
}

/// A picture that covers most of a larger window is laid in bands of rows side by side: every row as the renderer
/// would lay it, cut by the clip alike, faded alike, the last band short.
TEST_F(CanvasTest, ALargePictureLaidDirectlyInBandsShowsWhatTheRendererWouldLay) {
    const Frame& fading = loadFading();
    expectLaidAsTheRendererLays(
        [&](SdlCanvas& drawn) {
            constexpr Size kLarge{400, 240};
            drawn.fill(kLarge, kBlue, kGreen, {});
            drawn.drawFrame(fading, {380, 237}, {}, {.tx = 7, .ty = 1}, {});
            drawn.setClip(Rect{20, 17, 350, 201});
            drawn.drawFrame(fading, {390, 230}, {}, {-1, 0, 0, 1, 395, 5}, {});
            drawn.setClip(std::nullopt);
            drawn.drawFrame(fading, {330, 215}, {}, {.tx = 60, .ty = 20}, {.tint = {255, 255, 255, 130}});
        },
        {400, 240}, {400, 10});
}

/// The offscreen canvas copies opaque pictures itself, a large one in bands of rows: as the renderer would, up to the
/// output's edge and the clip, and leaves to the renderer those that it tints, fades or stretches.
TEST_F(CanvasTest, OpaquePicturesCopiedDirectlyShowWhatTheRendererWouldCopy) {
    expectLaidAsTheRendererLays(
        [&](SdlCanvas& drawn) {
            drawn.drawFrame(corner(), {400, 240}, {}, {}, {});
            drawn.drawFrame(corner(), {120, 90}, {}, {.tx = 330, .ty = -40}, {});  // Past the output's corner.
            drawn.setClip(Rect{20, 17, 150, 101});
            drawn.drawFrame(corner(), {200, 150}, {}, {.tx = 5, .ty = 3}, {});
            drawn.setClip(std::nullopt);
            drawn.drawFrame(corner(), {60, 60}, {}, {.tx = 200, .ty = 100}, {.tint = {255, 255, 255, 130}});
            drawn.drawFrame(corner(), {60, 60}, {}, {.tx = 270, .ty = 100}, {.tint = {200, 120, 60, 255}});
        },
        {400, 240}, {700, 400});
    // Beneath those, the backdrop is laid in pieces, each copied by one thread; alone, it is laid in bands.
    expectLaidAsTheRendererLays(
        [&](SdlCanvas& drawn) {
            drawn.drawFrame(corner(), {400, 240}, {}, {}, {});
        },
        {100, 100}, {600, 400});
}

/// Of each opaque picture that the offscreen canvas copies itself, whole or a part that the clip or a picture above
/// leaves, its record says so and names the texture's part and the place it went to, so that the bench's floor copies
/// it again as the frame did: copied from those alone, it shows what the frame shows there.
TEST_F(CanvasTest, OpaquePicturesCopiedDirectlyAreRecordedAsCopied) {
    constexpr Size kLarge{400, 240};
    Offscreen large{{800, 480}, fonts};
    std::vector<SdlCanvas::Copy> copies;
    for (int frame = 0; frame < 2; ++frame) {  // The first rasterises.
        copies.clear();
        large.canvas().recordCopies(&copies);
        large.canvas().beginFrame(kLarge);
        large.canvas().drawFrame(corner(), kLarge, {}, {}, {});
        large.canvas().setClip(Rect{20, 17, 150, 101});
        large.canvas().drawFrame(corner(), {200, 150}, {}, {.tx = 5, .ty = 3}, {});
        large.canvas().setClip(std::nullopt);
        large.canvas().finishFrame();
        large.canvas().recordCopies(nullptr);
    }
    SDL_RenderFlush(large.renderer());
    const SDL_Surface* output = large.surface();
    int copied = 0;
    for (const SdlCanvas::Copy& copy : copies) {
        if (!copy.opaque) continue;
        ++copied;
        ASSERT_EQ(std::pair(copy.width, copy.height), std::pair(copy.partWidth, copy.partHeight));
        const SDL_Rect part{copy.partX, copy.partY, copy.partWidth, copy.partHeight};
        void* locked = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(copy.texture, &part, &locked, &pitch), 0) << SDL_GetError();
        int differing = 0;
        for (int y = 0; y < copy.height; ++y) {
            const auto* from = static_cast<const std::uint8_t*>(locked) + std::ptrdiff_t{y} * pitch;
            const auto* onto = static_cast<const std::uint8_t*>(output->pixels) +
                               std::ptrdiff_t{copy.y + y} * output->pitch + std::ptrdiff_t{copy.x} * 4;
            for (int x = 0; x < copy.width; ++x) differing += std::memcmp(from + x * 4, onto + x * 4, 4) != 0;
        }
        SDL_UnlockTexture(copy.texture);
        EXPECT_EQ(differing, 0) << copy.x << "," << copy.y << " " << copy.width << "x" << copy.height;
    }
    // The backdrop around the clipped picture, in pieces, and that picture.
    EXPECT_GE(copied, 2);
}

TEST_F(CanvasTest, WhatIsDrawnAfterMissingPicturesWaitsForThem) {
    canvas.drawFrame(corner(), kWindow, {}, {}, {});
    canvas.fill({50, 100}, kGreen, kGreen, {});
    canvas.drawFrame(corner(), {50, 50}, {}, {.tx = 50}, {});
    EXPECT_EQ(canvas.rasterisations(), 0u);
    EXPECT_THAT(at(25, 75), IsAbout(kGreen));
    EXPECT_THAT(at(75, 75), IsAbout(kBlue));
    EXPECT_THAT(at(60, 40), IsAbout(kRed));
    EXPECT_THAT(at(90, 10), IsAbout(kBlue));
    EXPECT_EQ(canvas.rasterisations(), 2u);
}

/// The pictures are rasterised side by side as the frame ends; the damaged one leaves a gap and the others drawn.
TEST_F(CanvasTest, PicturesFromFilesAreReadSideBySideAndADamagedOneIsNamed) {
    for (const auto& [name, color] : {std::pair{"red.png", kRed}, {"green.png", kGreen}, {"blue.png", kBlue}}) {
        std::array pixel{color.r, color.g, color.b, color.a};
        SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormatFrom(pixel.data(), 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(painted, (folder.path() / "art" / name).c_str());
        SDL_FreeSurface(painted);
    }
    writeFixture(folder.path() / "art/damaged.png", "\x89PNG");
    load(R"(<frame name="red" size="1x1"><image file="red.png"/></frame>
            <frame name="green" size="1x1"><image file="green.png"/></frame>
            <frame name="damaged" size="1x1"><image file="damaged.png"/></frame>
            <frame name="blue" size="1x1"><image file="blue.png"/></frame>)");
    canvas.beginFrame(kWindow);
    float left = 0;
    for (const char* name : {"red", "green", "damaged", "blue"}) {
        canvas.drawFrame(art->frame(name), {25, 100}, {}, {.tx = std::exchange(left, left + 25)}, {});
    }
    EXPECT_THAT([&] { canvas.finishFrame(); }, ThrowsMessage<Error>(HasSubstr("damaged.png")));
    EXPECT_THAT(at(12, 50), IsAbout(kRed));
    EXPECT_THAT(at(37, 50), IsAbout(kGreen));
    EXPECT_EQ(at(62, 50), kBlack);
    EXPECT_THAT(at(87, 50), IsAbout(kBlue));
}

TEST_F(CanvasTest, ASectorSweepsClockwiseFromTheTop) {
    canvas.drawSector(corner(), kWindow, 0.8f, {}, {});
    EXPECT_EQ(at(95, 95), kBlue);
    EXPECT_EQ(at(5, 55), kRed);
    EXPECT_EQ(at(45, 95), kBlack);
}

TEST_F(CanvasTest, AStillFrameRasterisesNothing) {
    for (int frame = 0; frame < 3; ++frame) {
        canvas.beginFrame(kWindow);
        const float drift = frame * 0.3f;
        canvas.drawFrame(corner(), {33, 33}, {}, {.tx = drift}, {});
        canvas.drawFrame(corner(), {80, 40}, {8, 8, 8, 8}, {}, {});
        canvas.drawText(fonts.shape("Dusk", {}), kRed, {.tx = drift}, {.tint = {.a = std::uint8_t(255 - frame)}});
        canvas.drawText(fonts.shape("Dusk", {}), kBlue, {}, {});
        canvas.finishFrame();
        EXPECT_EQ(canvas.rasterisations(), 4u);
    }
}

/// An emitter's specks, of a few sizes in no order, with their own tints, some of them unseen: drawn together they lay
/// what each drawn alone would lay, copy for copy, over three frames, the first of which rasterises.
TEST_F(CanvasTest, SpecksDrawnTogetherLayWhatEachWouldAlone) {
    const Paint paint{.additive = true};
    const auto specks = [](int frame) {
        std::vector<Speck> all;
        const float drift = static_cast<float>(frame) * 0.7f;
        const std::array<std::tuple<float, float, std::uint8_t>, 9> table{{{4, 10, 255},
                                                                           {10, 30, 200},
                                                                           {6, 50, 150},
                                                                           {10, 70, 255},
                                                                           {4, 20, 0},
                                                                           {16, 40, 90},
                                                                           {6, 300, 255},
                                                                           {4, 60, 30},
                                                                           {16, 80, 180}}};
        for (const auto& [side, x, alpha] : table) {
            all.push_back(
                {.box = {side, side},
                 .transform = Transform{.a = 1.2f, .d = 1.2f, .ty = 5} * Transform{.tx = x + drift, .ty = x / 3},
                 .tint = {255, 255, 255, alpha}});
        }
        return all;
    };
    Offscreen alone{{240, 200}, fonts};
    std::vector<SdlCanvas::Copy> together;
    std::vector<SdlCanvas::Copy> apart;
    for (int frame = 0; frame < 3; ++frame) {
        for (auto [laid, copies] : {std::pair{&canvas, &together}, std::pair{&alone.canvas(), &apart}}) {
            copies->clear();
            laid->recordCopies(copies);
            laid->beginFrame(kWindow);
            laid->drawFrame(corner(), {40, 40}, {}, {.tx = 30, .ty = 30}, {});
            if (laid == &canvas) {
                laid->drawSpecks(art->frame("framed.png"), specks(frame), paint);
            } else {
                for (const Speck& speck : specks(frame)) {
                    laid->drawFrame(art->frame("framed.png"), speck.box, {}, speck.transform,
                                    {.tint = speck.tint, .additive = true});
                }
            }
            laid->finishFrame();
            laid->recordCopies(nullptr);
        }
        const auto placed = [](const std::vector<SdlCanvas::Copy>& copies) {
            std::vector<std::tuple<int, int, int, int, int, std::uint32_t>> all;
            for (const SdlCanvas::Copy& copy : copies) {
                all.emplace_back(copy.x, copy.y, copy.width, copy.height, copy.blendMode,
                                 std::bit_cast<std::uint32_t>(copy.tint));
            }
            return all;
        };
        EXPECT_EQ(placed(together), placed(apart)) << "frame " << frame;
    }
    // The backdrop's picture and seven specks of four sizes; the transparent one and the one beyond the window lay
    // nothing.
    EXPECT_EQ(std::ranges::count_if(together, [](const SdlCanvas::Copy& copy) { return !copy.fill; }), 8);
    SDL_RenderFlush(screen.renderer());
    SDL_RenderFlush(alone.renderer());
    EXPECT_EQ(pixelsApart(alone, screen.surface()), 0);
}

/// An animation's frames that repeat a picture under another name share it, and its next frames are rasterised
/// off the frame that draws it: a later frame finds them at hand, even one that wants them before they are done.
TEST_F(CanvasTest, FramesThatDrawAlikeShareAPictureAndOnesDrawnAheadAreAtHand) {
    load(R"(<frame name="bob_{n}.png" size="100x100"><rect width="100" height="{n%2*50+50}" fill="#f00"/></frame>)");
    const auto frame = [this](int n) -> const Frame& { return art->frame(fmt::format("bob_{}.png", n)); };
    canvas.beginFrame(kWindow);
    canvas.drawFrame(frame(1), kWindow, {}, {}, {});
    canvas.drawAhead(frame(2), kWindow, {}, {});
    canvas.drawAhead(frame(3), kWindow, {}, {});
    EXPECT_THAT(at(50, 80), IsAbout(kRed));
    EXPECT_EQ(canvas.rasterisations(), 1u);
    for (const int n : {2, 3, 4}) {
        canvas.beginFrame(kWindow);
        canvas.drawFrame(frame(n), kWindow, {}, {}, {});
        canvas.finishFrame();
    }
    EXPECT_EQ(canvas.rasterisations(), 2u);
    EXPECT_THAT(at(50, 80), IsAbout(kRed));
}

/// A nine-slice too, at the box that it is drawn ahead for, and made with no frame to wait for it.
TEST_F(CanvasTest, ANineSliceDrawnAheadIsAtHandAtItsBox) {
    const Insets insets{8, 8, 8, 8};
    canvas.beginFrame(kWindow);
    canvas.drawAhead(corner(), {80, 40}, {}, {}, insets);
    canvas.finishFrame();
    for (int frame = 0; frame < 1000 && canvas.rasterisations() == 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        canvas.beginFrame(kWindow);
        canvas.finishFrame();
    }
    ASSERT_EQ(canvas.rasterisations(), 1u);
    canvas.beginFrame(kWindow);
    canvas.drawFrame(corner(), {80, 40}, insets, {}, {});
    canvas.finishFrame();
    EXPECT_EQ(canvas.rasterisations(), 1u);
}

/// Keeping an opaque picture made ahead makes its texture, which costs a frame much: a frame that makes pictures of its
/// own leaves that to the next one that makes none, while a smaller picture made ahead is kept at once.
TEST_F(CanvasTest, ALargeOpaquePictureMadeAheadWaitsForAFrameThatMakesNone) {
    constexpr std::size_t kLargeBytes = std::size_t{600} * 600 * 4;
    canvas.drawAhead(corner(), {300, 300}, {}, {});                 // 600x600 pixels, opaque
    canvas.drawAhead(art->frame("margins.png"), {40, 40}, {}, {});  // made after it, on the same thread
    canvas.finishFrame();
    std::size_t own = 0;
    for (int frame = 0; frame < 500 && canvas.rasterisations() < own + 1; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        canvas.beginFrame(kWindow);
        canvas.drawText(fonts.shape(std::to_string(own++), {}), kRed, {}, {});  // each a text of its own
        canvas.finishFrame();
    }
    ASSERT_EQ(canvas.rasterisations(), own + 1);
    EXPECT_LT(canvas.textureBytes(), kLargeBytes);  // the small one alone

    canvas.beginFrame(kWindow);
    canvas.finishFrame();
    EXPECT_EQ(canvas.rasterisations(), own + 2);
    EXPECT_GE(canvas.textureBytes(), kLargeBytes);
    canvas.beginFrame(kWindow);
    canvas.drawFrame(corner(), {300, 300}, {}, {}, {});
    canvas.finishFrame();
    EXPECT_EQ(canvas.rasterisations(), own + 2);  // at hand
}

/// Frames that each make a picture hold it off for a while, counted from the first that finds it finished: however many
/// went before it was asked for, it is not kept on the frame after it is done, and it is kept within that while.
TEST_F(CanvasTest, ALargeOpaquePictureIsHeldOffFromWhenItIsFinished) {
    constexpr std::size_t kLargeBytes = std::size_t{600} * 600 * 4;
    constexpr int kWhile = 30;
    std::size_t own = 0;
    const auto frameThatMakesOne = [&] {
        canvas.beginFrame(kWindow);
        canvas.drawText(fonts.shape(std::to_string(own++), {}), kRed, {}, {});  // each a text of its own
        canvas.finishFrame();
    };
    for (int frame = 0; frame < kWhile - 2; ++frame) frameThatMakesOne();
    canvas.drawAhead(corner(), {300, 300}, {}, {});                 // 600x600 pixels, opaque
    canvas.drawAhead(art->frame("margins.png"), {40, 40}, {}, {});  // made after it, on the same thread
    frameThatMakesOne();
    for (int frame = 0; frame < 500 && canvas.rasterisations() < own + 1; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frameThatMakesOne();
    }
    ASSERT_EQ(canvas.rasterisations(), own + 1);
    EXPECT_LT(canvas.textureBytes(), kLargeBytes);

    int waited = 0;
    while (waited < kWhile && canvas.textureBytes() < kLargeBytes) {
        frameThatMakesOne();
        ++waited;
    }
    EXPECT_GE(canvas.textureBytes(), kLargeBytes);
}

TEST_F(CanvasTest, AZoomRasterisesLittleAndEndsSharp) {
    const auto drawAt = [this](float scale) {
        canvas.beginFrame(kWindow);
        canvas.drawFrame(corner(), kWindow, {}, {.a = scale, .d = scale}, {});
        canvas.finishFrame();
    };
    for (int step = 30; step < 70; ++step) drawAt(step / 100.f);
    EXPECT_LE(canvas.rasterisations(), 4u);

    std::vector<SdlCanvas::Copy> copies;
    canvas.recordCopies(&copies);
    drawAt(0.69f);
    int width = 0;
    SDL_QueryTexture(laidPicture(copies).texture, nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, 138);
}

/// A frame that meets a new size of a picture while another of its sizes is at hand lays that one, stretched, where it
/// would otherwise stall on a stand-in, or on a size that differs by a pixel or so; the new one is made off the frame.
TEST_F(CanvasTest, ASizeThatStartsToChangeShowsOneAtHandWhileItsOwnIsMade) {
    struct Shown {
        float scale;
        /// Of the texture that the frame lays, and whether the cache gained one on that frame; none where it may
        /// take one from the thread.
        int width;
        std::optional<bool> added;
        bool zooming = false;
    };
    const std::vector<Shown> cases[] = {
        // A zoom: its first new size is made at once, the next stands in with it, and the last is sharp at rest.
        {{1.2f, 240, true}, {1.3f, 240, false}, {1.3f, 260, true}},
        // A zoom that says so stands in with the picture at rest from its first frame on.
        {{1.15f, 200, false, true}, {1.25f, 200, false, true}, {1.25f, 250, true, true}},
        // A figure that breathes: a pixel off, it shows the size at hand, and its own from the next frame on.
        {{1.01f, 200, false}, {1.01f, 202, std::nullopt}, {1.01f, 202, false}},
    };
    std::vector<SdlCanvas::Copy> copies;
    canvas.recordCopies(&copies);
    const auto drawAt = [&](float scale, bool zooming = false) {
        copies.clear();
        canvas.beginFrame(kWindow);
        const std::size_t before = canvas.rasterisations();
        canvas.drawFrame(corner(), kWindow, {}, {.a = scale, .d = scale}, {.zooming = zooming});
        canvas.finishFrame();
        int width = 0;
        SDL_QueryTexture(laidPicture(copies).texture, nullptr, nullptr, &width, nullptr);
        return std::pair{width, canvas.rasterisations() > before};
    };
    for (const std::vector<Shown>& frames : cases) {
        for (int rest = 0; rest < 40; ++rest) drawAt(1);
        for (const Shown& shown : frames) {
            const auto [width, added] = drawAt(shown.scale, shown.zooming);
            EXPECT_EQ(width, shown.width) << shown.scale;
            if (shown.added) {
                EXPECT_EQ(added, *shown.added) << shown.scale;
            }
        }
    }
}

TEST_F(CanvasTest, AResizeStretchesWhatIsAtHandUntilItHasEnded) {
    std::vector<SdlCanvas::Copy> copies;
    canvas.recordCopies(&copies);
    const auto drawIn = [this](float points, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            canvas.beginFrame({points, points});
            canvas.drawFrame(corner(), kWindow, {}, {}, {});
            canvas.finishFrame();
        }
    };
    for (int points = 100; points <= 125; ++points) drawIn(points, 3);
    EXPECT_EQ(canvas.rasterisations(), 1u);
    EXPECT_EQ(copies.back().width, 160);

    drawIn(125, 30);
    int width = 0;
    SDL_QueryTexture(copies.back().texture, nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, 160);
}

/// A group of translucent pictures, some over others, cut by clips, one of them empty: the canvas paints its picture
/// itself unless a part is tinted, and either way it shows what the renderer would paint, and its parts are laid
/// directly again once it holds still. So do two such groups that are painted on one frame.
TEST_F(CanvasTest, AGroupPaintedByTheCanvasShowsWhatTheRendererWouldAndItsPartsStayDirect) {
    const Frame& fading = loadFading();
    const RendererOutput other;
    const auto parts = [&](SdlCanvas& drawn, const Transform& at, bool tinted) {
        drawn.drawFrame(fading, {80, 80}, {}, at, {});
        drawn.drawFrame(fading, {50, 50}, {}, at * Transform{.tx = 30, .ty = 20}, {});
        drawn.setClip(at.bounds({10, 15, 45, 40}));
        drawn.drawFrame(fading, {60, 60}, {}, at * Transform{.tx = 5, .ty = 5}, {});
        drawn.setClip(at.bounds({20, 20, 0, 30}));
        drawn.drawFrame(fading, {60, 60}, {}, at, {});
        drawn.setClip(std::nullopt);
        if (tinted) drawn.drawFrame(fading, {20, 20}, {}, at * Transform{.tx = 60}, {.tint = {255, 128, 128, 255}});
    };
    const Transform rest{.tx = 10, .ty = 10};
    const Transform moves[] = {
        {.tx = 15, .ty = 7}, {.a = 0.5f, .d = 0.5f, .tx = 30, .ty = 30}, {.a = 1.3f, .d = 1.2f, .tx = -40, .ty = -5}};
    const std::pair<bool, int> kinds[] = {{false, 1}, {true, 1}, {false, 2}};
    const std::array<int, 2> ids{};
    for (const auto& [tinted, groups] : kinds) {
        SdlCanvas byRenderer(other.renderer.get(), fonts);
        for (const Transform& shown : moves) {
            std::vector<SdlCanvas::Copy> laid;
            for (SdlCanvas* drawn : {&canvas, &byRenderer}) {
                for (int frame = 0; frame < 3; ++frame) {  // The first rasterises, the second paints.
                    drawn->beginFrame(kWindow);
                    if (frame == 2 && drawn == &canvas) drawn->recordCopies(&laid);
                    drawn->fill(kWindow, kBlue, kGreen, {});
                    for (int group = 0; group < groups; ++group) {
                        const Transform apart{.tx = 50.f * static_cast<float>(group),
                                              .ty = 40.f * static_cast<float>(group)};
                        const Transform resting = apart * rest;
                        if (!drawn->drawAsOne(&ids[group], resting, apart * shown,
                                              [&] { parts(*drawn, resting, tinted); })) {
                            parts(*drawn, apart * shown, tinted);
                        }
                    }
                    drawn->finishFrame();
                    drawn->recordCopies(nullptr);
                }
            }
            // What the canvas stretches itself is recorded as it was laid, for the frames' floor to lay again.
            const bool stretched = shown.a != 1;
            EXPECT_EQ(std::ranges::any_of(laid, [](const SdlCanvas::Copy& copy) { return copy.stretched != nullptr; }),
                      stretched)
                << tinted << ", " << shown.a;
            SDL_RenderFlush(screen.renderer());
            SDL_RenderFlush(other.renderer.get());
            EXPECT_EQ(pixelsApart(other.output.get()), 0) << tinted << ", " << shown.a;
            EXPECT_THAT(at(35, 35), testing::Not(IsAbout(kBlue)));  // The group shows.
        }
        std::vector<SdlCanvas::Copy> copies;
        canvas.beginFrame(kWindow);
        canvas.recordCopies(&copies);
        parts(canvas, rest, false);
        canvas.finishFrame();
        canvas.recordCopies(nullptr);
        ASSERT_FALSE(copies.empty());
        // All but the clearing of what the parts leave bare.
        EXPECT_TRUE(std::ranges::all_of(copies, [](const SdlCanvas::Copy& copy) { return copy.fill || copy.plain; }))
            << tinted;
    }
}

/// A group that the canvas cannot paint itself, as one with a turned part, is painted on a texture of its own, and
/// hands the output back as its painting ends: what the frame lays after it is laid straight on the output again.
TEST_F(CanvasTest, WhatFollowsAGroupPaintedOnATextureIsLaidDirectlyAgain) {
    const Frame& fading = loadFading();
    const RendererOutput other;
    SdlCanvas byRenderer(other.renderer.get(), fonts);
    const int id = 0;
    const Transform rest{.tx = 10, .ty = 10};
    const Transform shown{.tx = 15, .ty = 7};
    for (SdlCanvas* drawn : {&canvas, &byRenderer}) {
        const auto parts = [&](const Transform& at) {
            drawn->drawFrame(fading, {60, 60}, {}, at, {});
            drawn->drawFrame(fading, {30, 30}, {}, at * Transform{0.8f, 0.6f, -0.6f, 0.8f, 20, 10}, {});
        };
        for (int frame = 0; frame < 3; ++frame) {  // The first rasterises, the second paints the group.
            std::vector<SdlCanvas::Copy> laid;
            drawn->beginFrame(kWindow);
            drawn->recordCopies(&laid);
            drawn->fill(kWindow, kBlue, kGreen, {});
            if (!drawn->drawAsOne(&id, rest, shown, [&] { parts(rest); })) parts(shown);
            drawn->drawFrame(fading, {40, 40}, {}, {.tx = 55, .ty = 50}, {});
            drawn->finishFrame();
            drawn->recordCopies(nullptr);
            ASSERT_FALSE(laid.empty());
            if (drawn == &canvas) {
                EXPECT_NE(laid.back().plain, nullptr) << frame;
            }
        }
    }
    SDL_RenderFlush(screen.renderer());
    SDL_RenderFlush(other.renderer.get());
    EXPECT_EQ(pixelsApart(other.output.get()), 0);
    EXPECT_THAT(at(70, 65), testing::Not(IsAbout(kBlue)));  // The last picture shows.
}

/// A zoom draws a group as one picture made at its resting size: it must show what the parts would, clipped and
/// blended alike, and follow what they draw.
TEST_F(CanvasTest, AGroupDrawnAsOneShowsWhatItsPartsWould) {
    Color band{0, 255, 0, 128};
    const auto parts = [&](const Transform& at) {
        canvas.drawFrame(corner(), {60, 60}, {}, at, {});
        // The band reaches past the picture, onto nothing, and is clipped short of its end.
        canvas.setClip(at.bounds({0, 0, 75, 60}));
        canvas.fill({90, 30}, band, band, at);
        canvas.setClip(std::nullopt);
    };
    const Transform rest{.tx = 20, .ty = 20};
    const Transform shown{.a = 0.5f, .d = 0.5f, .tx = 35, .ty = 35};  // Half the size, about the window's middle.
    const Point places[] = {{40, 58}, {60, 58}, {40, 42}, {68, 42}, {76, 42}, {30, 30}, {70, 70}};
    const auto pixels = [&] {
        std::vector<Color> seen;
        for (const Point place : places) seen.push_back(at(place.x, place.y));
        return seen;
    };
    const auto asOne = [&] {
        canvas.beginFrame(kWindow);
        const bool whole = canvas.drawAsOne(&band, rest, shown, [&] { parts(rest); });
        if (!whole) parts(shown);
        return whole;
    };

    const Color bands[] = {{0, 255, 0, 128}, {255, 255, 255, 200}};
    std::vector<std::vector<Color>> expected;
    for (const Color colour : bands) {
        band = colour;
        canvas.beginFrame(kWindow);
        parts(shown);
        expected.push_back(pixels());
        EXPECT_THAT(expected.back()[3], testing::Not(IsAbout(expected.back()[4])));  // The band shows, clipped.
    }
    // The first frame draws the parts themselves; the picture then follows a change of what they draw.
    EXPECT_FALSE(asOne());
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        band = bands[i];
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(asOne());
            const std::vector<Color> seen = pixels();
            for (std::size_t p = 0; p < seen.size(); ++p) {
                EXPECT_THAT(seen[p], IsAbout(expected[i][p])) << places[p].x << "," << places[p].y;
            }
        }
    }

    canvas.beginFrame(kWindow);
    EXPECT_FALSE(canvas.drawAsOne(&band, rest, {0, -1, 1, 0, 0, 100}, [] { FAIL() << "turned pictures are parts"; }));
}

/// A group that moves is laid from its picture; when some of its parts change, what shows must follow them, where
/// they changed and nowhere else.
TEST_F(CanvasTest, AMovingGroupFollowsAChangeOfSomeOfItsParts) {
    Color band{0, 255, 0, 255};
    const auto parts = [&](const Transform& at) {
        canvas.drawFrame(corner(), {40, 40}, {}, at * Transform{.tx = 5, .ty = 5}, {});
        canvas.fill({30, 20}, band, band, at * Transform{.tx = 55, .ty = 30});
        canvas.fill({30, 20}, kRed, kRed, at * Transform{.tx = 55, .ty = 60});
    };
    const Transform rest{};
    const Transform shown{.tx = 5};  // Whole pixels apart, so that the picture is laid as it was painted.
    const auto grid = [&] {
        std::vector<Color> seen;
        for (int y = 2; y < 100; y += 4) {
            for (int x = 2; x < 100; x += 4) seen.push_back(at(x, y));
        }
        return seen;
    };
    const Color bands[] = {{0, 255, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
    std::vector<std::vector<Color>> expected;
    for (const Color colour : bands) {
        band = colour;
        canvas.beginFrame(kWindow);
        parts(shown);
        expected.push_back(grid());
    }
    band = bands[0];
    canvas.beginFrame(kWindow);
    EXPECT_FALSE(canvas.drawAsOne(&band, rest, shown, [&] { parts(rest); }));
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        band = bands[i];
        for (int frame = 0; frame < 2; ++frame) {
            canvas.beginFrame(kWindow);
            ASSERT_TRUE(canvas.drawAsOne(&band, rest, shown, [&] { parts(rest); }));
            const std::vector<Color> seen = grid();
            for (std::size_t p = 0; p < seen.size(); ++p) {
                EXPECT_THAT(seen[p], IsAbout(expected[i][p]))
                    << i << ": " << 2 + 4 * (p % 25) << "," << 2 + 4 * (p / 25);
            }
        }
    }
}

/// A wide translucent fill and an opaque picture laid at half its opacity must let what is beneath the group show
/// through its picture, as through its parts.
TEST_F(CanvasTest, ATranslucentGroupDrawnAsOneLetsWhatIsBeneathShow) {
    const Color veil{255, 0, 0, 128};
    const auto parts = [&](const Transform& at) {
        canvas.fill({70, 70}, veil, veil, at * Transform{.ty = 30});
        canvas.drawFrame(corner(), {30, 30}, {}, at * Transform{.tx = 70}, {.tint = {255, 255, 255, 128}});
    };
    const auto frame = [&](bool asOne) {
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kGreen, kGreen, {});
        if (!asOne || !canvas.drawAsOne(&veil, {}, {}, [&] { parts({}); })) parts({});
    };
    const Point places[] = {{20, 50}, {60, 90}, {80, 5}, {75, 25}, {95, 60}, {10, 10}};
    frame(false);
    std::vector<Color> expected;
    for (const Point place : places) expected.push_back(at(place.x, place.y));
    EXPECT_THAT(expected[0], IsAbout(Color{128, 127, 0}));  // The veil over the green.
    EXPECT_THAT(expected[2], IsAbout(Color{0, 127, 128}));  // The picture's blue over the green.
    for (int repeat = 0; repeat < 3; ++repeat) {
        frame(true);
        for (std::size_t p = 0; p < std::size(places); ++p) {
            EXPECT_THAT(at(places[p].x, places[p].y), IsAbout(expected[p]))
                << repeat << ": " << places[p].x << "," << places[p].y;
        }
    }
}

/// A group that grows in hides what lies beneath its opaque parts, from the frame that paints its picture on, and the
/// frame still shows what it would with all of it laid.
TEST_F(CanvasTest, AStretchedGroupHidesWhatLiesBeneathItsOpaqueParts) {
    const auto parts = [&](const Transform& at) {
        canvas.fill({80, 80}, kGreen, kGreen, at * Transform{.tx = 10, .ty = 10});
        canvas.drawFrame(art->frame("margins.png"), {80, 80}, {}, at * Transform{.tx = 10, .ty = 10}, {});
    };
    const Transform swollen{.a = 1.05f, .d = 1.05f, .tx = -2.5f, .ty = -2.5f};  // About the middle.
    std::vector<SdlCanvas::Copy> copies;
    const auto frame = [&](bool asOne) {
        copies.clear();
        canvas.beginFrame(kWindow);
        canvas.recordCopies(&copies);
        canvas.drawFrame(corner(), kWindow, {}, {}, {});
        if (!asOne || !canvas.drawAsOne(&copies, {}, swollen, [&] { parts({}); })) parts(swollen);
    };
    const Point places[] = {{30, 30}, {50, 50}, {75, 82}, {3, 3}, {97, 97}, {3, 97}, {97, 3}};
    frame(false);
    std::vector<Color> expected;
    for (const Point place : places) expected.push_back(at(place.x, place.y));
    frame(true);  // Draws the parts themselves.
    for (int repeat = 0; repeat < 3; ++repeat) {
        frame(true);
        for (std::size_t p = 0; p < std::size(places); ++p) {
            EXPECT_THAT(at(places[p].x, places[p].y), IsAbout(expected[p]))
                << repeat << ": " << places[p].x << "," << places[p].y;
        }
        int beneath = 0;
        for (const SdlCanvas::Copy& copy : copies) {
            const bool clearing = copy.fill && copy.tint.r == 0 && copy.tint.g == 0 && copy.tint.b == 0;
            if (!clearing) beneath += copy.width * copy.height;
        }
        EXPECT_LT(beneath, 200 * 200 / 2) << repeat;  // Of the whole window's, around the group alone.
    }
    canvas.recordCopies(nullptr);
}

/// Enlarged several times over, a group's picture is smoothed across many pixels at the edge of its opaque part: what
/// lies beneath must show through all of them, on the frame that paints the picture and on those that lay it.
TEST_F(CanvasTest, AnEnlargedGroupHidesNothingThatShowsThroughItsSmoothedEdges) {
    const Color veil{255, 0, 0, 136};
    const Color blue{0, 0, 255, 255};
    const auto parts = [&](const Transform& at) {
        canvas.fill({30, 30}, veil, veil, at);
        canvas.fill({26, 26}, blue, blue, at * Transform{.tx = 2, .ty = 2});
    };
    const Transform rest{.tx = 35, .ty = 35};
    const float enlargements[] = {3.5f, 3.7f};
    for (const float& times : enlargements) {
        const Transform shown{.a = times, .d = times, .tx = 50 - 15 * times, .ty = 50 - 15 * times};
        for (int frame = 0; frame < 4; ++frame) {
            canvas.beginFrame(kWindow);
            canvas.fill(kWindow, kGreen, kGreen, {});
            if (!canvas.drawAsOne(&times, rest, shown, [&] { parts(rest); })) parts(shown);
            canvas.finishFrame();
            SDL_RenderFlush(screen.renderer());
            int hidden = 0;
            for (int y = 0; y < 200; ++y) {
                for (int x = 20; x < 220; ++x) {
                    const Color seen = screen.pixel(x, y);
                    // Where any of the veil shows, the green shows through it.
                    hidden += seen.r > 16 && seen.g < 4;
                }
            }
            EXPECT_EQ(hidden, 0) << times << ", frame " << frame;
        }
    }
}

TEST_F(CanvasTest, TheCacheKeepsToItsBudgetAndToWhatIsOnShow) {
    constexpr std::size_t kBudget = 300'000;
    constexpr std::size_t kFrames = 200;
    SdlCanvas small(screen.renderer(), fonts, kBudget);
    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        small.beginFrame(kWindow);
        ASSERT_LE(small.textureBytes(), kBudget);
        small.drawFrame(corner(), kWindow, {}, {}, {});
        small.drawText(fonts.shape(std::to_string(frame), {}), {}, {}, {});
        small.finishFrame();
    }
    EXPECT_EQ(small.rasterisations(), kFrames + 1);
    small.purge();
    EXPECT_NEAR(small.textureBytes(), 200 * 200 * 4, 20'000);
}

/// A group's picture and the spares of earlier ones are kept beside the cache: its budget counts them, and a purge,
/// even one asked for while a frame is drawn, leaves only what that frame shows.
TEST_F(CanvasTest, GroupPicturesCountInTheBudgetAndAPurgeLeavesWhatShows) {
    constexpr std::size_t kBudget = 300'000;
    constexpr Size kCorner{50, 50};
    SdlCanvas small(screen.renderer(), fonts, kBudget);
    std::size_t most = 0;
    const auto frame = [&](int number, bool grouped) {
        small.beginFrame(kWindow);
        most = std::max(most, small.textureBytes());
        const Transform at{.tx = 25, .ty = 25};
        const auto group = [&] { small.drawFrame(corner(), kCorner, {}, at, {}); };
        if (grouped && !small.drawAsOne(&small, at, at, group)) group();
        small.drawText(fonts.shape(std::to_string(number), {}), {}, {}, {});
        small.finishFrame();
    };
    for (int number = 0; number < 200; ++number) frame(number, true);
    for (int number = 0; number < 3; ++number) frame(number, false);  // Its picture is kept as a spare.
    EXPECT_LE(most, kBudget);
    const std::size_t made = small.rasterisations();

    small.beginFrame(kWindow);
    small.purge();
    small.drawFrame(corner(), kCorner, {}, {}, {});
    small.finishFrame();
    EXPECT_EQ(small.rasterisations(), made);
    EXPECT_NEAR(small.textureBytes(), 100 * 100 * 4, 2'000);
}

/// A translucent group's picture is counted as what it holds: while it zooms, its pixels alone, which are stretched
/// onto the output; once it rests, the texture that it is laid from beside them.
TEST_F(CanvasTest, ATranslucentGroupCountsATextureOnlyOnceItHasOne) {
    canvas.finishFrame();
    const Transform rest{.tx = 25, .ty = 25};
    const Transform zooming{.a = 0.8f, .d = 0.8f, .tx = 30, .ty = 30};
    const auto frame = [&](const Transform& shown) {
        canvas.beginFrame(kWindow);
        const auto group = [&](const Transform& at) {
            canvas.drawFrame(art->frame("framed.png"), {50, 50}, {}, at, {});
        };
        if (!canvas.drawAsOne(&canvas, rest, shown, [&] { group(rest); })) group(shown);
        canvas.finishFrame();
        return canvas.textureBytes();
    };
    frame(zooming);  // Drawn from its part, and painted on the next frame.
    frame(zooming);
    const std::size_t stretched = frame(zooming);
    EXPECT_EQ(frame(rest) - stretched, 100 * 100 * sizeof(std::uint32_t));
}

/// What a later opaque picture or fill hides is not laid, and what is left of a picture it hides in part is laid in
/// pieces: the frame must look as it would with all of it laid, and cost fewer pixels.
TEST_F(CanvasTest, WhatAnOpaqueStepHidesIsLeftOutAndTheRestShowsAsBefore) {
    load(R"(<frame name="corner.png" size="100x100"><rect width="100" height="100" fill="#00f"/>
              <rect width="50" height="50" fill="#f00"/></frame>
            <frame name="card.png" size="60x60"><rect width="60" height="60" rx="14" fill="#ff0"/></frame>
            <frame name="tile.png" size="60x60"><rect width="60" height="60" fill="#0ff"/></frame>
            <frame name="notch.png" size="60x60"><rect width="50" height="60" fill="#ff0"/>
              <rect x="50" width="10" height="60" fill="#ff08"/></frame>)");
    const Color veil{0, 255, 0, 100};
    struct Case {
        const char* what;
        const char* cover;
        std::optional<Rect> clip;
        bool coverFirst = false;
        Transform place{.tx = 20, .ty = 15};
        Color tint;
        /// A turned picture is laid through the box around it, which it does not fill.
        bool hides = !coverFirst;
    };
    constexpr float kCos = 0.866f;  // Of 30 degrees.
    const Case cases[] = {
        {"a picture with round corners", "card.png", {}},
        {"an opaque picture", "tile.png", {}},
        {"a picture clipped to its left half", "card.png", Rect{20, 0, 30, 100}},
        {"a picture beneath the rest", "tile.png", {}, true},
        {"a plain fill", nullptr, {}},
        {"a tinted picture", "tile.png", {}, false, {.tx = 20, .ty = 15}, {90, 200, 255}},
        {"a mirrored picture opaque but for one side", "notch.png", {}, false, {.a = -1, .tx = 80, .ty = 15}},
        {"a turned picture",
         "tile.png",
         {},
         false,
         {.a = kCos, .b = 0.5f, .c = -0.5f, .d = kCos, .tx = 50, .ty = 10},
         {},
         false},
    };
    for (const Case& c : cases) {
        // The same frame, with the cover faded by a hair, which hides nothing.
        const auto draw = [&](std::uint8_t coverAlpha) {
            const auto cover = [&] {
                canvas.setClip(c.clip);
                Color tint = c.tint;
                tint.a = coverAlpha;
                if (c.cover) canvas.drawFrame(art->frame(c.cover), {60, 60}, {}, c.place, {.tint = tint});
                if (!c.cover) canvas.fill({60, 60}, {255, 0, 255, coverAlpha}, {255, 0, 255, coverAlpha}, c.place);
                canvas.setClip(std::nullopt);
            };
            canvas.beginFrame(kWindow);
            if (c.coverFirst) cover();
            canvas.drawFrame(corner(), kWindow, {}, {}, {});
            canvas.fill({100, 80}, veil, veil, {.ty = 10});
            canvas.drawFrame(corner(), {30, 30}, {}, {.tx = 35, .ty = 35}, {});
            if (!c.coverFirst) cover();
        };
        const auto frame = [&](std::uint8_t coverAlpha, long& laid) {
            std::vector<SdlCanvas::Copy> copies;
            canvas.recordCopies(&copies);
            for (int warm = 0; warm < 2; ++warm) {
                copies.clear();
                draw(coverAlpha);
                canvas.finishFrame();
            }
            canvas.recordCopies(nullptr);
            laid = 0;
            for (const SdlCanvas::Copy& copy : copies) laid += long{copy.width} * copy.height;
            std::vector<Color> seen;
            for (int y = 1; y < 100; y += 2) {
                for (int x = 1; x < 100; x += 2) seen.push_back(screen.pixel(20 + 2 * x, 199 - 2 * y));
            }
            return seen;
        };
        long allLaid = 0;
        long fewerLaid = 0;
        const std::vector<Color> expected = frame(254, allLaid);
        const std::vector<Color> seen = frame(255, fewerLaid);
        for (std::size_t p = 0; p < seen.size(); ++p) {
            ASSERT_THAT(seen[p], IsAbout(expected[p])) << c.what << ": " << 1 + 2 * (p % 50) << "," << 1 + 2 * (p / 50);
        }
        if (!c.hides) {
            EXPECT_EQ(fewerLaid, allLaid) << c.what;
        } else {
            EXPECT_LT(fewerLaid, allLaid) << c.what;
        }
    }
}

/// A backdrop hides what lies beneath it, the clearing of the output too, however many smaller opaque pictures lie on
/// it: those alone would cut the clearing into more pieces than are worth laying.
TEST_F(CanvasTest, WhatABackdropHidesIsLeftOutBeneathManySmallerPictures) {
    load(R"(<frame name="ground.png" size="100x100"><rect width="100" height="100" fill="#00f"/></frame>
            <frame name="tile.png" size="32x32"><rect width="32" height="32" fill="#0ff"/></frame>)");
    std::vector<SdlCanvas::Copy> copies;
    for (int frame = 0; frame < 2; ++frame) {
        copies.clear();
        canvas.recordCopies(&copies);
        canvas.beginFrame(kWindow);
        canvas.drawFrame(art->frame("ground.png"), kWindow, {}, {}, {});
        for (int tile = 0; tile < 9; ++tile) {
            // In rows, every other one a little higher.
            const int row = tile / 3;
            const Transform at{.tx = 1 + 33.f * static_cast<float>(tile % 3),
                               .ty = 32.f * static_cast<float>(row) + 2.f * static_cast<float>(tile % 2)};
            canvas.drawFrame(art->frame("tile.png"), {32, 32}, {}, at, {});
        }
        // So that what the frame leaves bare does not pass for cleared.
        SDL_FillRect(screen.surface(), nullptr, SDL_MapRGB(screen.surface()->format, 255, 0, 0));
        canvas.finishFrame();
    }
    canvas.recordCopies(nullptr);
    long filled = 0;
    for (const SdlCanvas::Copy& copy : copies) filled += copy.fill ? long{copy.width} * copy.height : 0;
    EXPECT_EQ(filled, 2 * 20 * 200);  // The bare strips on either side of the window, and no more.
    SDL_RenderFlush(screen.renderer());
    for (const int x : {0, 19, 220, 239}) EXPECT_THAT(screen.pixel(x, 100), IsAbout(kBlack)) << x;
    EXPECT_THAT(screen.pixel(219, 100), IsAbout(kBlue));
}

/// A frame's copies are recorded to be laid again after it: a picture that the canvas laid itself must still be there
/// to lay, though a later step of the frame gave it to the renderer, and lay what the frame showed.
TEST_F(CanvasTest, ARecordedFrameCanBeLaidAgainAfterItsPicturesChangeHands) {
    const Frame& framed = art->frame("framed.png");
    canvas.drawFrame(framed, {40, 40}, {}, {.tx = 5, .ty = 30}, {});
    canvas.finishFrame();
    std::vector<SdlCanvas::Copy> copies;
    canvas.recordCopies(&copies);
    canvas.beginFrame(kWindow);
    canvas.drawFrame(framed, {40, 40}, {}, {.tx = 5, .ty = 30}, {});
    // Tinted, it is the renderer's to lay from now on.
    canvas.drawFrame(framed, {40, 40}, {}, {.tx = 55, .ty = 30}, {.tint = {255, 200, 200, 255}});
    canvas.finishFrame();
    canvas.recordCopies(nullptr);
    SDL_RenderFlush(screen.renderer());

    constexpr int kWidth = 240;
    std::vector<std::uint32_t> again(static_cast<std::size_t>(kWidth) * 200, 0xFF000000);
    int laid = 0;
    for (const SdlCanvas::Copy& copy : copies) {
        if (!copy.plain) continue;
        copy.plain->layOn(copy.partX, copy.partY, copy.width, copy.height, &again[copy.y * kWidth + copy.x], kWidth);
        for (int y = copy.y; y < copy.y + copy.height; ++y) {
            for (int x = copy.x; x < copy.x + copy.width; ++x) {
                const std::uint32_t pixel = again[y * kWidth + x];
                const Color shown = screen.pixel(x, y);
                laid += Color{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                              static_cast<std::uint8_t>(pixel)} == Color{shown.r, shown.g, shown.b};
            }
        }
    }
    EXPECT_EQ(laid, 80 * 80);
}

/// So too where the later step is of a size a pixel apart, which the picture stands in for stretched: the renderer
/// takes the picture over, and its own pixels go, but not before the frame's recorded copies have been laid again.
TEST_F(CanvasTest, ARecordedCopyOutlivesThePixelsThatItsPictureGaveUp) {
    const Frame& framed = art->frame("framed.png");
    std::vector<SdlCanvas::Copy> copies;
    for (int frame = 0; frame < 2; ++frame) {  // The first rasterises.
        if (frame > 0) canvas.beginFrame(kWindow);
        canvas.recordCopies(frame > 0 ? &copies : nullptr);
        canvas.drawFrame(framed, {40, 40}, {}, {.tx = 5, .ty = 30}, {});
        if (frame > 0) canvas.drawFrame(framed, {41, 41}, {}, {.tx = 55, .ty = 30}, {});
        canvas.finishFrame();
    }
    canvas.recordCopies(nullptr);
    SDL_RenderFlush(screen.renderer());

    const auto laid = std::ranges::find_if(copies, [](const SdlCanvas::Copy& copy) { return copy.plain != nullptr; });
    ASSERT_NE(laid, copies.end());
    std::vector<std::uint32_t> again(static_cast<std::size_t>(laid->width) * laid->height, 0xFF000000);
    laid->plain->layOn(laid->partX, laid->partY, laid->width, laid->height, again.data(), laid->width);
    int alike = 0;
    for (int y = 0; y < laid->height; ++y) {
        for (int x = 0; x < laid->width; ++x) {
            const std::uint32_t pixel = again[static_cast<std::size_t>(y) * laid->width + x];
            const Color shown = screen.pixel(laid->x + x, laid->y + y);
            alike += Color{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                           static_cast<std::uint8_t>(pixel)} == Color{shown.r, shown.g, shown.b};
        }
    }
    EXPECT_EQ(alike, laid->width * laid->height);
}

/// A picture that is wanted only where something opaque hides it is not made on the frame, which has enough to do;
/// it is at hand, or made, when it comes into sight.
TEST_F(CanvasTest, APictureThatIsHiddenIsMadeOffTheFrame) {
    load(R"(<frame name="corner.png" size="100x100"><rect width="100" height="100" fill="#00f"/>
              <rect width="50" height="50" fill="#f00"/></frame>
            <frame name="hidden.png" size="20x20"><rect width="20" height="20" fill="#0f0"/></frame>)");
    const Transform spot{.tx = 40, .ty = 40};
    // Only a picture at hand is known to hide anything.
    canvas.drawFrame(corner(), kWindow, {}, {}, {});
    canvas.finishFrame();
    canvas.beginFrame(kWindow);
    canvas.drawFrame(art->frame("hidden.png"), {20, 20}, {}, spot, {});
    canvas.drawFrame(corner(), kWindow, {}, {}, {});
    EXPECT_THAT(at(50, 50), IsAbout(kBlue));
    EXPECT_EQ(canvas.rasterisations(), 1u);

    canvas.beginFrame(kWindow);
    canvas.drawFrame(corner(), kWindow, {}, {}, {});
    canvas.drawFrame(art->frame("hidden.png"), {20, 20}, {}, spot, {});
    EXPECT_THAT(at(50, 50), IsAbout(kGreen));
    EXPECT_EQ(canvas.rasterisations(), 2u);
}

}  // namespace
}  // namespace velmora
