#pragma once

#include <string_view>

namespace velmora {

/// Whether an attribute of that name may give the element, and what lies within it, a stroke.
bool mayStroke(std::string_view attribute);

/// The SVG reader closes a closed outline with one more curve, from its last point to its first, and for an outline
/// that ends where it starts that curve has no length: the reader halves it ten times over, finding it never flat. An
/// unstroked outline is filled alike whether it is closed or not, so an unstroked path is written without its last
/// "Z", which the reader then fills the same, and quicker.
std::string_view withoutLastClose(std::string_view data);

}  // namespace velmora
