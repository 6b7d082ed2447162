/*
 * Checks the rectangle that `svgReach` derives from an element's markup against what SDL_image
 * really paints for it. `painted` renders the same markup and measures its visible pixels. The
 * first test needs the derived rectangle to hold those pixels without being far larger; the second
 * lists markup for which no rectangle may be given.
 */
#include "host/gfx/svg_reach.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "host/gfx/bitmap.h"

namespace velmora {
namespace {

/// The smallest rectangle around the pixels that the reader paints for `element`, moved by `offset`.
Rect painted(const std::string& element, float offset) {
    // The shift brings parts at negative coordinates onto the canvas: a corner at x = -10 lands at
    // 140 for an offset of 150. Unshifted, it would be cut off and the measured rectangle come out
    // too small.
    const std::string document = fmt::format(
        R"svg(<svg width="400" height="400"><g transform="translate({0} {0})">{1}</g></svg>)svg", offset, element);
    // The stream reads straight from `document` without copying it, so the string has to outlive
    // the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    const Bitmap picture = Bitmap::take(IMG_LoadSVG_RW(stream));
    SDL_RWclose(stream);
    // The bounds start inside out, so that the first visible pixel sets all four. If nothing is
    // painted they stay so, and the width is -1 - 400 = -401.
    int left = picture.width();
    int top = picture.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Even the faintest smoothed edge pixel counts as painted, which can widen the result
            // by a fraction of a pixel on each side.
            if (picture.at(x, y).a == 0) continue;
            left = std::min(left, x);
            // The right and bottom bounds lie one past the last pixel, so a single pixel at 160
            // gives 160 to 161, a width of 1.
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Takes the shift back out: a rectangle from 10 to 60 is painted from 160 to 210 and is
    // returned with x = 10 and width 50.
    return {left - offset, top - offset, static_cast<float>(right - left), static_cast<float>(bottom - top)};
}

// Each side is checked for containment, and the area is capped so that a needlessly huge answer
// fails too: for the first element, 50 by 30, at most 110 * 90 = 9900.
TEST(SvgReach, HoldsEveryPixelThatTheReaderPaintsAndLittleMore) {
    const char* const elements[] = {
        R"svg(<rect x="10" y="20" width="50" height="30" fill="#f00"/>)svg",
        R"svg(<rect x="1e1" y="2E1" width="5e1" height=".3e2" fill="#f00"/>)svg",
        R"svg(<rect x="10" y="10" width="40" height="40" fill="none" stroke="#f00" stroke-width="8"/>)svg",
        // A sharp mitred join.
        R"svg(<path d="M10 10L90 14L12 18" fill="none" stroke="#f00" stroke-width="6" stroke-linejoin="miter"/>)svg",
        R"svg(<path d="m10 10h40v30h-40z" fill="#f00"/>)svg",
        R"svg(<path d="M10-5.5L40.5.5-10 40z" fill="#f00"/>)svg",
        // Smooth curves bulge past every point that is written, towards the mirrored control point.
        R"svg(<path d="M10 50C10 0 50 0 50 50S90 50 90 50" fill="none" stroke="#f00" stroke-width="2"/>)svg",
        R"svg(<path d="M10 50Q30 0 50 50T90 50" fill="none" stroke="#f00" stroke-width="2"/>)svg",
        R"svg(<path d="M10 50q20-50 40 0t40 0" fill="none" stroke="#f00" stroke-width="2"/>)svg",
        // Radii too short for the ends are lengthened.
        R"svg(<path d="M20 50A5 5 0 0 1 80 50" fill="none" stroke="#f00" stroke-width="2"/>)svg",
        R"svg(<path d="M50 20A30 30 0 1 0 51 20Z" fill="#f00"/>)svg",
        R"svg(<path d="M20 50a30 12 30 1 1 60 0" fill="#f00"/>)svg",
        R"svg(<g transform="rotate(30 50 50)"><ellipse cx="50" cy="50" rx="45" ry="10" fill="#f00"/></g>)svg",
        R"svg(<g style="stroke:#f00;stroke-width:10"><path d="M20 20L80 80" fill="none"/></g>)svg",
        R"svg(<g stroke="#f00" stroke-width="9"><g><circle cx="40" cy="40" r="20" fill="none"/></g></g>)svg",
        R"svg(<polygon points="10,10 90,20 50,80" fill="#f00"/>)svg",
        R"svg(<polyline points="10 10 90 20 50 80" fill="none" stroke="#f00" stroke-width="4"/>)svg",
        R"svg(<line x1="20" y1="50" x2="80" y2="50" stroke="#f00" stroke-width="12" stroke-linecap="square"/>)svg",
        R"svg(<g transform="translate(10 5) scale(2 1.5)"><circle cx="20" cy="20" r="10" fill="#f00"
              transform="matrix(1 0.3 0 1 0 0)"/></g>)svg",
        R"svg(<g transform="skewX(30)"><rect x="10" y="10" width="20" height="60" fill="#f00"/></g>)svg",
    };
    constexpr float kOffset = 150;
    // An edge at -5.5 paints the whole pixel from -6, so a reach of -5.5 is right although it
    // starts after the painted one.
    constexpr float kSmoothing = 1;
    for (const char* element : elements) {
        const std::optional<Rect> reach = svgReach(element);
        ASSERT_TRUE(reach) << element;
        const Rect shown = painted(element, kOffset);
        ASSERT_FALSE(shown.empty()) << element;
        EXPECT_LE(reach->x, shown.x + kSmoothing) << element;
        EXPECT_LE(reach->y, shown.y + kSmoothing) << element;
        EXPECT_GE(reach->right(), shown.right() - kSmoothing) << element;
        EXPECT_GE(reach->top(), shown.top() - kSmoothing) << element;
        // Wide enough for the longest join or arc, and no wider.
        EXPECT_LE(reach->width * reach->height, (shown.width + 60) * (shown.height + 60)) << element;
    }
}

// No answer differs from an empty one: a percentage, a unit, a missing coordinate, an unknown
// command or an unfinished tag must give no rectangle at all rather than a guess.
TEST(SvgReach, IsNotToldWhereItCannotBeSure) {
    for (const char* element : {
             R"svg(<defs><linearGradient id="a"><stop offset="0" stop-color="#f00"/></linearGradient></defs>)svg",
             R"svg(<rect width="50%" height="10"/>)svg",
             R"svg(<path d="M0 0L5"/>)svg",
             R"svg(<path d="M0 0X5 5"/>)svg",
             R"svg(<g transform="perspective(3)"><rect width="1" height="1"/></g>)svg",
             R"svg(<g stroke-width="2px"><rect width="1" height="1"/></g>)svg",
             R"svg(<rect width="nan" height="1"/>)svg",
             "<rect",
         }) {
        EXPECT_FALSE(svgReach(element)) << element;
    }
    // An empty group is certain to paint nothing, so here there is an answer, and it is the empty
    // rectangle.
    EXPECT_EQ(svgReach("<g/>"), Rect{});
}

}  // namespace
}  // namespace velmora
