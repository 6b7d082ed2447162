/*
 * Gives art tests a catalogue loaded from a temporary folder, with colour matching and printing
 * for their failure messages.
 */
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <ostream>

#include "base/content.h"
#include "base/files.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "support/files.h"

namespace velmora {

// The plus signs turn the channels into integers, so they print as numbers and not as characters.
inline void PrintTo(Color c, std::ostream* out) { *out << +c.r << "," << +c.g << "," << +c.b << "," << +c.a; }

MATCHER_P(IsAbout, color, "") {
    // The largest difference of the four channels decides: 8 still matches, 9 does not.
    constexpr int kTolerance = 8;
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b),
                     std::abs(arg.a - color.a)}) <= kTolerance;
}

/// A catalogue of the test's own entries, whose first stands on line 2 of art/test.xml.
class ArtFixture : public testing::Test {
protected:
    static constexpr Color kRed{255, 0, 0};
    static constexpr Color kGreen{0, 255, 0};
    static constexpr Color kBlue{0, 0, 255};
    static constexpr Color kBlack{0, 0, 0};

    Art& load(const std::string& entries) {
        writeFixture(folder.path() / "art/test.xml", "<art>\n" + entries + "\n</art>");
        // Loading again destroys the previous catalogue, so references to it end there.
        return art.emplace(Content({folder.path()}));
    }

    TemporaryFolder folder;
    std::optional<Art> art;
    Fonts fonts;
};

}  // namespace velmora
