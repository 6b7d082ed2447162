#include "host/gfx/svg_outlines.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "host/gfx/bitmap.h"

namespace velmora {
namespace {

/// The straight pixels that the reader paints for `markup`, placed as a layer of a frame places it.
std::vector<std::uint32_t> read(const std::string& markup) {
    const std::string document = fmt::format(
        R"svg(<svg width="120" height="120"><g transform="matrix(0.906250 0 0 0.906944 3.5 -2.277779)">{}</g></svg>)svg",
        markup);
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    const Bitmap picture = Bitmap::take(IMG_LoadSVG_RW(stream));
    SDL_RWclose(stream);
    return picture.straightPixels();
}

TEST(SvgOutlines, UnstrokedClosedShapesAreWrittenOpenAndPaintedToTheSamePixels) {
    const struct {
        const char* element;
        bool rewritten;
    } cases[] = {
        {R"svg(<circle cx="60" cy="60" r="50" fill="#f00"></circle>)svg", true},
        {R"svg(<circle cx="48.6" cy="61.37" r="0.95" fill="#ffffff" fill-opacity="1.000" opacity="0.525"></circle>)svg",
         true},
        {R"svg(<circle cy="30.125" r="-33.3" fill="#0f0"/>)svg", true},
        {R"svg(<ellipse cx="75" cy="117" rx="72" ry="7" fill="#000000" fill-opacity="0.133"></ellipse>)svg", true},
        {R"svg(<ellipse cx="50" cy="40" rx="45" ry="10.5" transform="rotate(30 50 50)" fill="#00f"></ellipse>)svg",
         true},
        {R"svg(<path d="M22 76V32a15 15 0 0 1 30 0V76Z" fill="#f80" opacity="0.25"></path>)svg", true},
        // After the first "z" the next piece starts from the first point again.
        {R"svg(<path d="M10 10h40v30h-40zm5 5h10v10h-10z " fill="#f00"></path>)svg", true},
        {R"svg(<g transform="translate(4 5)"><circle cx="20" cy="20" r="10" fill="#f00"></circle><g><path
            d="M60 60C80 40 100 80 60 100Z" fill="#0f0"></path></g></g>)svg",
         true},
        // What has a stroke, or may have one, stays.
        {R"svg(<circle cx="60" cy="60" r="40" fill="#f00" stroke="#000000" stroke-width="3"></circle>)svg", false},
        {R"svg(<g fill="none" stroke="#1e1216"><circle cx="60" cy="60" r="40"></circle><path d="M9 9H50V50Z"></path></g>)svg",
         false},
        {R"svg(<path d="M9 9H50V50Z" style="stroke:#f00"></path>)svg", false},
        // What the reader draws otherwise, or not at all, stays too.
        {R"svg(<circle cx="60" cy="60" r="0" fill="#f00"></circle>)svg", false},
        {R"svg(<circle cx="50%" cy="60" r="10" fill="#f00"></circle>)svg", false},
        {R"svg(<circle cx="60" cy="60" r="1e1" fill="#f00"></circle>)svg", false},
        {R"svg(<rect x="10" y="10" width="50" height="30" fill="#f00"></rect>)svg", false},
        {R"svg(<circle cx="60" cy="60" r="10" fill="#f00">)svg", false},
    };
    for (const auto& [element, rewritten] : cases) {
        const std::string open = withOpenOutlines(element);
        EXPECT_EQ(open != element, rewritten) << element << "\n" << open;
        EXPECT_EQ(read(open), read(element)) << element << "\n" << open;
    }
}

}  // namespace
}  // namespace velmora
