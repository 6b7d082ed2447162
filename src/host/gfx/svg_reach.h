#pragma once

#include <optional>
#include <string_view>

#include "host/gfx/geometry.h"

namespace velmora {

/// A rectangle, in the coordinates of the markup, outside which one SVG element paints nothing: its outline, widened
/// by the farthest that a stroke's joins and caps may reach. None when that cannot be told, as of definitions that
/// other elements refer to, or of a value that is not a plain number.
std::optional<Rect> svgReach(std::string_view element);

}  // namespace velmora
