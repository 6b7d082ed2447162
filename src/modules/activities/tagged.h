#pragma once

#include "host/scene/node.h"

namespace velmora {

[[noreturn]] void throwMissingTag(const Node& parent, int tag);

/// The parent's child of that tag and kind; a missing one is an Error that names it.
template <class T = Node>
T& byTag(const Node& parent, int tag) {
    T* child = parent.childByTag<T>(tag);
    if (!child) throwMissingTag(parent, tag);
    return *child;
}

}  // namespace velmora
