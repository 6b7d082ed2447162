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

TEST(SvgOutlines, AnUnstrokedPathIsPaintedAlikeWithoutItsLastClose) {
    const std::pair<const char*, const char*> paths[] = {
        {"M22 76V32a15 15 0 0 1 30 0V76Z", "M22 76V32a15 15 0 0 1 30 0V76"},
        // Ends where it starts, as a drawn loop often does.
        {"M60 20C100 20 100 100 60 100C20 100 20 20 60 20z", "M60 20C100 20 100 100 60 100C20 100 20 20 60 20"},
        // After the first "z" the next piece starts from the first point again, so that one stays.
        {"M10 10h40v30h-40zm5 5h10v10h-10z ", "M10 10h40v30h-40zm5 5h10v10h-10"},
        {"M10 10H50V50", "M10 10H50V50"},
    };
    for (const auto& [closed, open] : paths) {
        EXPECT_EQ(withoutLastClose(closed), open);
        const auto element = [](std::string_view data) {
            constexpr std::string_view kPlaced = R"svg(fill="#f80" opacity="0.75" transform="rotate(10 60 60)")svg";
            return fmt::format(R"svg(<path d="{}" {}></path>)svg", data, kPlaced);
        };
        EXPECT_EQ(read(element(open)), read(element(closed))) << closed;
    }
    for (const char* name : {"stroke", "stroke-width", "style", "class"}) EXPECT_TRUE(mayStroke(name)) << name;
    for (const char* name : {"fill", "transform", "d"}) EXPECT_FALSE(mayStroke(name)) << name;
}

}  // namespace
}  // namespace velmora
