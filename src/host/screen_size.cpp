/*
 * Reads a window size from text, and stretches the design size to a screen's shape.
 */
#include "host/screen_size.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/text.h"
#include "host/director.h"

namespace velmora {

Size parseScreenSize(std::string_view text) {
    constexpr int kShortest = 240;
    constexpr int kLongest = 8192;
    const std::vector<std::string> sides = splitText(text, 'x');
    const auto side = [&](std::size_t index) {
        // A wrong number of parts counts as 0, as does a part that is no integer, so the range
        // check refuses both.
        const std::int64_t pixels = sides.size() == 2 ? parseInteger(sides[index]).value_or(0) : 0;
        if (pixels < kShortest || pixels > kLongest) {
            throw Error(fmt::format("\"{}\" is no window size: give WIDTHxHEIGHT, each from {} to {}", text, kShortest,
                                    kLongest));
        }
        return static_cast<float>(pixels);
    };
    return {side(0), side(1)};
}

Size pointsFor(Size pixels) {
    constexpr Size kLargest{1280, 720};
    const float ratio = pixels.width / pixels.height;
    // On a screen wider than the design, the height comes out below the design's and is clamped
    // back up, so only the width grows. The design size must stay within kLargest, as std::clamp
    // needs ordered bounds.
    return {std::clamp(std::round(kDesignSize.height * ratio), kDesignSize.width, kLargest.width),
            std::clamp(std::round(kDesignSize.width / ratio), kDesignSize.height, kLargest.height)};
}

}  // namespace velmora
