#pragma once

#include <initializer_list>
#include <string_view>

#include "host/layout/layout.h"
#include "host/scene/node.h"

namespace velmora {

/// The one way to reach a part below a node or of a loaded layout: a screen's own outlets are `getChild`, and every
/// other part, of a row, a page, a piece that was loaded apart or a node that the code tagged itself, is one of these.
/// A part is reached by its outlet name, or by its tag, a named constant beside that layout's other names. A missing
/// part, or one of another kind, is an Error that names it; `findLayoutPart` is the same lookup for a part that may be
/// missing, and gives null. As with a layout's outlets, a part is had from a const node to change.

/// The node itself or the first one below it with that outlet name.
template <class T = Node>
T& layoutPart(const Node& from, std::string_view name) {
    return const_cast<Node&>(from).named<T>(name);
}
template <class T = Node>
T* findLayoutPart(const Node& from, std::string_view name) {
    return const_cast<Node&>(from).findNamed<T>(name);
}
/// An outlet of a layout that was loaded apart, a row's or a piece's, whether or not it is still below the root.
template <class T = Node>
T& layoutPart(const Layout& layout, std::string_view outlet) {
    return layout.get<T>(outlet);
}
template <class T = Node>
T* findLayoutPart(const Layout& layout, std::string_view outlet) {
    return layout.find<T>(outlet);
}

/// By a path of tags: each step is the nearest node below the one before with that tag, a direct child before any
/// deeper one, since the layouts wrap some tagged nodes in panels and rows.
Node& layoutPart(const Node& from, std::initializer_list<int> path);
/// The same walk for a part that may be missing: null when a step is missing or the part is of another kind.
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
template <class T = Node>
T* findLayoutPart(const Node& from, int tag) {
    return findLayoutPart<T>(from, {tag});
}

/// How deep a tag is looked for: the nearest node below, or the direct children alone, as a screen's `getChildByTag`.
enum class Below { nearest, child };
template <class T = Node>
T* findLayoutPart(const Node& from, int tag, Below below) {
    return below == Below::child ? from.childByTag<T>(tag) : findLayoutPart<T>(from, tag);
}

}  // namespace velmora
