#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// The SVG reader closes a closed outline with one more curve, from its last point to its first, and for an outline
/// that ends where it starts, as every circle and ellipse does, that curve has no length: the reader halves it ten
/// times over, finding it never flat, which makes such a shape several times dearer than it need be. A filled
/// outline is filled alike whether it is closed or not, so this writes the element's unstroked circles and ellipses
/// as open paths through the very points that the reader would have taken, and leaves off the last "Z" of its
/// unstroked paths. What has a stroke, or might have one, stays as it is.
///
/// `element` is markup as the frame builder writes it: elements with attributes in double quotes, and no text.
std::string withOpenOutlines(std::string_view element);

}  // namespace velmora
