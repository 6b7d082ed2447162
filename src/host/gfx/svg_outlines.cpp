/*
 * Tests by name whether an attribute may bring a stroke, and trims trailing spaces and one closing
 * command from path data.
 */
#include "host/gfx/svg_outlines.h"

namespace velmora {

bool mayStroke(std::string_view attribute) {
    return attribute.starts_with("stroke") || attribute == "style" || attribute == "class";
}

std::string_view withoutLastClose(std::string_view data) {
    while (data.ends_with(' ')) data.remove_suffix(1);
    if (data.ends_with('Z') || data.ends_with('z')) data.remove_suffix(1);
    return data;
}

}  // namespace velmora
