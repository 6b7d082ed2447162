#pragma once

#include <string_view>

#include "host/gfx/geometry.h"

namespace velmora {

/// Reads "1136x640". Throws an Error for anything else, or for a size that no screen has.
Size parseScreenSize(std::string_view text);

/// The window in points for a screen of that many pixels: the design size, grown on one side to the screen's shape.
/// Beyond the shapes of real phones and tablets the picture gets bars.
Size pointsFor(Size pixels);

}  // namespace velmora
