#pragma once

#include <initializer_list>
#include <string_view>

#include "host/scene/node.h"

namespace velmora {

/// The one way to reach a part of a layout below a node: a screen's own outlets are `getChild`, and the parts of a row,
/// a page or a piece that was loaded apart are these. A missing part, or one of another kind, is an Error that names
/// it. A part that a layout tags, and does not name, is reached by its tag, a named constant beside that layout's other
/// names. As with `childByTag`, a part is had from a const node to change.

/// The node itself or the first one below it with that outlet name.
template <class T = Node>
T& layoutPart(const Node& from, std::string_view name) {
    return const_cast<Node&>(from).named<T>(name);
}

/// By a path of tags: each step is the nearest node below the one before with that tag, a direct child before any
/// deeper one, since the layouts wrap some tagged nodes in panels and rows.
Node& layoutPart(const Node& from, std::initializer_list<int> path);
/// The same walk for a part that a layout may leave out: null when a step is missing or the part is of another kind.
Node* findLayoutPart(const Node& from, std::initializer_list<int> path);
template <class T>
T* findLayoutPart(const Node& from, std::initializer_list<int> path) {
    return dynamic_cast<T*>(findLayoutPart(from, path));
}
template <class T>
T& layoutPart(const Node& from, std::initializer_list<int> path) {
    return layoutPart(from, path).as<T>();
}
template <class T = Node>
T& layoutPart(const Node& from, int tag) {
    return layoutPart<T>(from, {tag});
}

}  // namespace velmora
