#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "host/scene/node.h"

namespace velmora {

class Label;

[[noreturn]] void throwMissingTag(const Node& parent, int tag);

/// The parent's child of that tag and kind; a missing one is an Error that names it.
template <class T = Node>
T& byTag(const Node& parent, int tag) {
    T* child = parent.childByTag<T>(tag);
    if (!child) throwMissingTag(parent, tag);
    return *child;
}

/// Places each child right after the one before it, with that gap, on the first one's line.
void lineUp(Node& parent, float gap, std::initializer_list<int> tags);

/// Writes the caption's text and the value, and puts the value right after the caption; answers with the value's label.
Label& captioned(Node& parent, float gap, int captionTag, std::string_view captionKey, int valueTag,
                 const std::string& value);

}  // namespace velmora
