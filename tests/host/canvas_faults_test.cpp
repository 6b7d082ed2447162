#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "host/art_fixture.h"
#include "host/offscreen.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct MemoryFunctions {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

/// Fails the library's allocations of that many bytes or more while it lasts, as when memory has run out: the pixels
/// of a texture are such an allocation, its bookkeeping is far smaller. The library takes plain functions, so what
/// they forward to is kept in statics.
class ShortOfMemory {
public:
    explicit ShortOfMemory(std::size_t least) {
        SDL_GetMemoryFunctions(&kept.malloc, &kept.calloc, &kept.realloc, &kept.free);
        leastFailed = least;
        SDL_SetMemoryFunctions(failingMalloc, failingCalloc, failingRealloc, kept.free);
    }
    ShortOfMemory(const ShortOfMemory&) = delete;
    ShortOfMemory& operator=(const ShortOfMemory&) = delete;
    ~ShortOfMemory() { SDL_SetMemoryFunctions(kept.malloc, kept.calloc, kept.realloc, kept.free); }

private:
    static void* failingMalloc(std::size_t size) { return size >= leastFailed ? nullptr : kept.malloc(size); }
    static void* failingCalloc(std::size_t count, std::size_t size) {
        return count * size >= leastFailed ? nullptr : kept.calloc(count, size);
    }
    static void* failingRealloc(void* memory, std::size_t size) {
        return size >= leastFailed ? nullptr : kept.realloc(memory, size);
    }

    static inline MemoryFunctions kept;
    static inline std::size_t leastFailed = 0;
};

/// A group of an opaque board and translucent pictures on it, which the renderer paints as one picture, in a window of
/// 100x100 points in the middle of 240x200 pixels. Its frames lay it from that picture, moved a little.
class CanvasFaultTest : public ArtFixture {
protected:
    static constexpr Size kWindow{100, 100};
    static constexpr Color kGrey{128, 128, 128};

    CanvasFaultTest() {
        load(R"(<frame name="glass.png" size="30x30"><rect width="30" height="30" fill="#ff000080"/></frame>
                <frame name="pane.png" size="30x30"><rect width="30" height="30" fill="#ffff0080"/></frame>
                <frame name="slab.png" size="30x30"><rect width="30" height="30" fill="#00ffff"/></frame>
                <frame name="stone.png" size="30x30"><rect width="30" height="30" fill="#ff8000"/></frame>
                <frame name="patch" size="30x30"><image file="patch.png"/></frame>)");
    }

    /// The parts of the group, at rest: the board, a translucent glass on it, and what the case adds.
    struct Parts {
        Paint glass;
        const char* added = nullptr;
        /// Turned about its middle, by 30 degrees.
        bool turned = false;
        bool throws = false;
    };

    void drawParts(SdlCanvas& canvas, const Parts& parts, const Transform& at) {
        canvas.fill({80, 80}, kGrey, kGrey, at * Transform{.tx = 10, .ty = 10});
        canvas.drawFrame(art->frame("glass.png"), {30, 30}, {}, at * Transform{.tx = 15, .ty = 15}, parts.glass);
        if (parts.added) {
            constexpr float kCos = 0.8660254f;
            constexpr float kSin = 0.5f;
            const Transform turn{kCos, kSin, -kSin, kCos, 15 - 15 * kCos + 15 * kSin, 15 - 15 * kSin - 15 * kCos};
            const Transform placed = at * Transform{.tx = 50, .ty = 50} * (parts.turned ? turn : Transform{});
            canvas.drawFrame(art->frame(parts.added), {30, 30}, {}, placed, {});
        }
        if (parts.throws) throw Error("the content stopped half way");
    }

    /// A frame: a blue backdrop, a clip that leaves off the top strip of the window, the group, and a green band at the
    /// top left, drawn after the group, which the clip cuts short.
    void drawFrame(SdlCanvas& canvas, const Parts& parts, bool asOne) {
        const Transform shown{.tx = 5};
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kBlue, kBlue, {});
        canvas.setClip(Rect{0, 0, 100, 95});
        try {
            if (!asOne || !canvas.drawAsOne(this, {}, shown, [&] { drawParts(canvas, parts, {}); })) {
                drawParts(canvas, parts, shown);
            }
        } catch (const Error&) {
            // As the director, which reports it; what the frame draws next must still show.
        }
        canvas.fill({14, 8}, kGreen, kGreen, {.ty = 91});
        canvas.setClip(std::nullopt);
    }

    /// Writes the patch's picture: one magenta pixel, or, damaged, the first bytes of one.
    void writePatch(bool damaged) {
        const std::filesystem::path file = folder.path() / "art/patch.png";
        if (damaged) {
            writeFixture(file, "\x89PNG");
            return;
        }
        std::array<std::uint8_t, 4> pixel{255, 0, 255, 255};
        SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormatFrom(pixel.data(), 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(painted, file.c_str());
        SDL_FreeSurface(painted);
    }

    /// Paints the whole output, past the clip that the renderer keeps on it.
    static void paintOver(Offscreen& screen, Color color) {
        SDL_Surface* output = screen.surface();
        SDL_Rect clip;
        SDL_GetClipRect(output, &clip);
        SDL_SetClipRect(output, nullptr);
        SDL_FillRect(output, nullptr, SDL_MapRGB(output->format, color.r, color.g, color.b));
        SDL_SetClipRect(output, &clip);
    }

    static Color seen(Offscreen& screen, int x, int y) {
        SDL_RenderFlush(screen.renderer());
        return screen.pixel(20 + 2 * x, 199 - 2 * y);
    }

    /// On the board, on the glass, on what is added, around the group, on the green band and where the clip cuts it.
    static constexpr std::array<Point, 6> kPlaces{{{80, 20}, {30, 30}, {70, 65}, {8, 50}, {7, 93}, {7, 97}}};

    std::vector<Color> seenAtPlaces(Offscreen& screen) {
        std::vector<Color> colors;
        for (const Point place : kPlaces) {
            colors.push_back(seen(screen, static_cast<int>(place.x), static_cast<int>(place.y)));
        }
        return colors;
    }
};

/// A fault while a group's picture is made ends no more than that: the rest of the frame is laid on the window, within
/// the clip that it set, and the next frames paint the group anew and show what its parts draw, whether the fault
/// was the group's content throwing half way, a picture of a part that could not be read, or a texture that could not
/// be made for the picture, for a part that changed or for a new one, or to lay a turned part into it.
TEST_F(CanvasFaultTest, AFaultInAGroupEndsOnlyItsOwnPainting) {
    // A part's texture is of 60x60 pixels; the one that the group is painted on was made on an earlier frame.
    constexpr std::size_t kPartBytes = 8 * 1024;
    // More than a part's texture and less than one that holds it turned.
    constexpr std::size_t kTurnedBytes = 20 * 1024;
    struct Case {
        const char* what;
        Parts parts;
        /// Of the failing frame's end, when it fails: what shortens memory while it lays the frame.
        std::optional<std::size_t> shortOfMemory;
        const char* fault = nullptr;
    };
    const Case cases[] = {
        {"the content throws half way", {.added = "pane.png", .throws = true}},
        {"a part's picture cannot be read", {.added = "patch"}, std::nullopt, "patch.png"},
        {"a texture cannot be made as the picture is painted", {.added = "pane.png"}, kPartBytes, "cannot make"},
        {"a changed part cannot be painted again",
         {.glass = {.tint = {255, 255, 255, 128}}},
         kPartBytes,
         "cannot make"},
        {"a new part's texture cannot be made", {.added = "slab.png"}, kPartBytes, "cannot make"},
        {"a turned part cannot be laid into the picture",
         {.added = "slab.png", .turned = true},
         kTurnedBytes,
         "cannot make"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writePatch(true);
        Offscreen screen({240, 200}, fonts);
        SdlCanvas& canvas = screen.canvas();
        const auto frame = [&](const Parts& parts, bool asOne) {
            drawFrame(canvas, parts, asOne);
            canvas.finishFrame();
        };
        // Its pictures are at hand, laid directly, and the group is painted as one, and laid so again.
        frame({.added = "pane.png"}, false);
        for (int painted = 0; painted < 3; ++painted) frame({}, true);

        drawFrame(canvas, c.parts, true);
        paintOver(screen, kRed);  // So that a frame that lays nothing does not pass for the last one.
        {
            std::optional<ShortOfMemory> shortage;
            if (c.shortOfMemory) shortage.emplace(*c.shortOfMemory);
            if (c.fault) {
                EXPECT_THAT([&] { canvas.finishFrame(); }, ThrowsMessage<Error>(HasSubstr(c.fault)));
            } else {
                canvas.finishFrame();
            }
        }
        const std::vector<Color> failing = seenAtPlaces(screen);
        EXPECT_THAT(failing[3], IsAbout(kBlue));
        EXPECT_THAT(failing[4], IsAbout(kGreen));
        EXPECT_THAT(failing[5], IsAbout(kBlue));

        // The picture can be read now, and memory is to be had.
        writePatch(false);
        Parts healed = c.parts;
        healed.throws = false;
        std::vector<std::vector<Color>> laid;
        for (int next = 0; next < 2; ++next) {
            frame(healed, true);
            laid.push_back(seenAtPlaces(screen));
        }
        frame(healed, false);
        const std::vector<Color> expected = seenAtPlaces(screen);
        EXPECT_THAT(expected[1], testing::Not(IsAbout(expected[0])));  // The glass shows on the board.
        if (c.parts.added) {
            EXPECT_THAT(expected[2], testing::Not(IsAbout(expected[0])));
        }
        for (std::size_t next = 0; next < laid.size(); ++next) {
            for (std::size_t p = 0; p < kPlaces.size(); ++p) {
                EXPECT_THAT(laid[next][p], IsAbout(expected[p]))
                    << "frame " << next << " at " << kPlaces[p].x << "," << kPlaces[p].y;
            }
        }
    }
}

/// A group of translucent pictures is stretched from its own pixels while it zooms, and gets a texture of its size only
/// once it is laid at rest: memory enough for its parts alone shows it as it grows.
TEST_F(CanvasFaultTest, AGroupShowsAsItZoomsWithoutATextureOfItsSize) {
    // Less than the group's picture of 130x130 pixels, more than a part's of 60x60.
    constexpr std::size_t kGroupBytes = 32 * 1024;
    Offscreen screen({240, 200}, fonts);
    SdlCanvas& canvas = screen.canvas();
    const auto parts = [&](const Transform& at) {
        canvas.drawFrame(art->frame("glass.png"), {30, 30}, {}, at * Transform{.tx = 15, .ty = 15}, {});
        canvas.drawFrame(art->frame("pane.png"), {30, 30}, {}, at * Transform{.tx = 50, .ty = 50}, {});
    };
    const auto frame = [&](const Transform& shown, bool asOne) {
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kBlue, kBlue, {});
        if (!asOne || !canvas.drawAsOne(this, {}, shown, [&] { parts({}); })) parts(shown);
        canvas.finishFrame();
        std::vector<Color> colors;
        for (const SDL_Point place : {SDL_Point{34, 34}, {62, 62}, {30, 30}, {70, 70}, {8, 50}}) {
            colors.push_back(seen(screen, place.x, place.y));
        }
        return colors;
    };
    const Transform growing{.a = 0.8f, .d = 0.8f, .tx = 10, .ty = 10};
    frame(growing, true);  // Drawn from its parts, as the first frame of a group is.
    std::vector<Color> grown;
    {
        const ShortOfMemory shortage(kGroupBytes);
        EXPECT_NO_THROW(grown = frame(growing, true));
    }
    const std::vector<Color> expected = frame(growing, false);
    EXPECT_THAT(expected[0], testing::Not(IsAbout(kBlue)));
    EXPECT_THAT(expected[1], testing::Not(IsAbout(kBlue)));
    for (std::size_t p = 0; p < expected.size(); ++p) EXPECT_THAT(grown[p], IsAbout(expected[p])) << p;

    frame({}, true);
    const std::vector<Color> atRest = frame({}, true);
    const std::vector<Color> restingParts = frame({}, false);
    for (std::size_t p = 0; p < atRest.size(); ++p) EXPECT_THAT(atRest[p], IsAbout(restingParts[p])) << p;
}

/// A picture made ahead whose texture cannot be made, whether the next frame begins with it or waits for it, is left
/// out as one that cannot be made: the frame that shows it is laid, with a gap there, and says why.
TEST_F(CanvasFaultTest, APictureMadeAheadThatCannotBeKeptLeavesAGap) {
    constexpr Color kOrange{255, 128, 0};
    Offscreen screen({240, 200}, fonts);
    SdlCanvas& canvas = screen.canvas();
    const Transform at{.tx = 50, .ty = 50};
    const auto drawStone = [&] {
        canvas.beginFrame(kWindow);
        canvas.fill(kWindow, kBlue, kBlue, {});
        canvas.drawFrame(art->frame("stone.png"), {30, 30}, {}, at, {});
    };
    canvas.beginFrame(kWindow);
    canvas.drawAhead(art->frame("stone.png"), {30, 30}, at, {});
    canvas.finishFrame();

    {
        // Of more than its bookkeeping, less than the stone's 60x60 pixels.
        ShortOfMemory shortage(8 * 1024);
        drawStone();
        paintOver(screen, kRed);  // So that a frame that lays nothing does not pass for the last one.
        EXPECT_THAT([&] { canvas.finishFrame(); }, ThrowsMessage<Error>(HasSubstr("cannot make")));
    }
    EXPECT_THAT(seen(screen, 65, 65), IsAbout(kBlue));
    drawStone();
    canvas.finishFrame();
    EXPECT_THAT(seen(screen, 65, 65), IsAbout(kOrange));
}

}  // namespace
}  // namespace velmora
