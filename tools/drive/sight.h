#pragma once

#include <optional>
#include <string>
#include <string_view>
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
/// Those of that name, topmost first.
std::vector<Node*> shownNamed(std::string_view outlet);
/// The topmost of that name; null when there is none.
Node* topmostNamed(std::string_view outlet);
/// The part of the node that lies in the window and in its ancestors' clips.
Rect visibleBox(const Node& node);
/// Of a label, a button or a text field; none for other nodes.
std::optional<std::string> textOf(const Node& node);
/// A place at which a touch reaches the node, something in it, or a control that it lies in.
std::optional<Point> tapPlace(const Node& node);
/// The same, for many nodes of a scene that does not change meanwhile: the map is made once for them all.
std::optional<Point> tapPlace(const Node& node, const TouchDispatcher::TouchMap& touches);

/// What one walk over the scene saw of a few outlets, for several questions about a scene that does not change
/// meanwhile: each answers as the driver's `find` and `canTap` would. Asking of an outlet that it was not told to look
/// for is an Error.
class Glance {
public:
    explicit Glance(std::vector<std::string_view> outlets);

    /// The topmost of that name; null when there is none.
    Node* find(std::string_view outlet) const;
    /// Whether a touch reaches one of that name.
    bool canTap(std::string_view outlet) const;

private:
    const std::vector<Node*>& shown(std::string_view outlet) const;

    std::vector<std::string_view> _outlets;
    /// Of each outlet, those on show, topmost first.
    std::vector<std::vector<Node*>> _shown;
};

}  // namespace velmora::sight
