#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "host/gfx/geometry.h"

namespace pugi {
class xml_document;
}

namespace velmora {

/// A rectangle, in the coordinates of the markup, outside which one SVG element paints nothing: its outline, widened
/// by the farthest that a stroke's joins and caps may reach. None when that cannot be told, as of definitions that
/// other elements refer to, or of a value that is not a plain number.
std::optional<Rect> svgReach(std::string_view element);

/// Tells the reaches of many elements, one after another. They are parsed into one document, so that the XML
/// library takes fresh memory only once for many elements rather than for each.
class SvgReacher {
public:
    SvgReacher();
    ~SvgReacher();
    SvgReacher(const SvgReacher&) = delete;
    SvgReacher& operator=(const SvgReacher&) = delete;

    std::optional<Rect> operator()(std::string_view element);

private:
    std::unique_ptr<pugi::xml_document> _document;
};

}  // namespace velmora
