#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/scene/node.h"
#include "host/touch_dispatcher.h"

/// What a player can see and reach in the current run.
namespace velmora::sight {

namespace detail {

Node& stage();

template <typename Visit>
bool visitShown(Node& node, Visit& visit) {
    if (!node.isVisible() || node.opacity() == 0) return false;
    const std::vector<Ref<Node>>& children = node.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (visitShown(**child, visit)) return true;
    }
    return visit(node);
}

}  // namespace detail

/// Every node that is neither hidden nor transparent, topmost first, whether or not it lies in the window.
std::vector<Node*> shownNodes();
/// Shows the visitor those nodes in the same order, without listing them, until it answers true. It must not change
/// the scene.
template <typename Visit>
void visitShown(Visit visit) {
    detail::visitShown(detail::stage(), visit);
}
/// The part of the node that lies in the window and in its ancestors' clips.
Rect visibleBox(const Node& node);
/// Of a label, a button or a text field; none for other nodes.
std::optional<std::string> textOf(const Node& node);
/// A place at which a touch reaches the node, something in it, or a control that it lies in.
std::optional<Point> tapPlace(const Node& node);
/// The same, for many nodes of a scene that does not change meanwhile: the map is made once for them all.
std::optional<Point> tapPlace(const Node& node, const TouchDispatcher::TouchMap& touches);

}  // namespace velmora::sight
