#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/layout_parts.h"

namespace velmora {

class Label;

/// Places each child right after the one before it, with that gap, on the first one's line.
void lineUp(Node& parent, float gap, std::initializer_list<int> tags);

/// Writes the caption's text and the value, and puts the value right after the caption; answers with the value's label.
Label& captioned(Node& parent, float gap, int captionTag, std::string_view captionKey, int valueTag,
                 const std::string& value);

}  // namespace velmora
