/*
 * Answers what is on show and what a touch can reach, by walking the scene from the stage and
 * asking the touch dispatcher who receives a touch at a point. A node's box is first cut down to
 * its visible part, and a few points in that part are tried until one reaches it. Glance sorts the
 * finds of a single walk by outlet, to answer several questions from it. The node pointers handed
 * out are plain ones, good only as long as the scene keeps those nodes.
 */
#include "drive/sight.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "host/scene/scroll_view.h"
#include "host/scene/text_field.h"
#include "host/touch_dispatcher.h"
#include "host/ui.h"

namespace velmora::sight {
namespace {

// A hidden or fully transparent node takes its whole subtree with it. Parents come before their
// children here, the reverse of what shownNodes promises.
void collectShown(Node& node, std::vector<Node*>& nodes) {
    if (!node.isVisible() || node.opacity() == 0) return;
    nodes.push_back(&node);
    for (const Ref<Node>& child : node.children()) collectShown(*child, nodes);
}

/// A caption or a picture is often laid beside an unseen button, in the same small group.
bool isCompanion(const Node& node, const Node& receiver) {
    return dynamic_cast<const Button*>(&receiver) && receiver.parent() && node.isInside(*receiver.parent());
}

// A control must receive the touch itself. For any other node it is enough that the receiver lies
// in it, holds it, or is a button beside it. A scroll view that merely holds the node does not
// count, as it would take the touch for anything in its list.
bool reaches(const Node& node, Point place, const TouchDispatcher::TouchMap& touches) {
    const bool isControl = dynamic_cast<const Button*>(&node) || node.isTouchEnabled();
    return std::ranges::any_of(use<TouchDispatcher>().receiversAt(touches, place), [&](const Ref<Node>& receiver) {
        if (isControl) return receiver.get() == &node;
        if (receiver->isInside(node)) return true;
        return !dynamic_cast<ScrollView*>(receiver.get()) && (node.isInside(*receiver) || isCompanion(node, *receiver));
    });
}

}  // namespace

Node& detail::stage() { return use<Director>().stage(); }

std::vector<Node*> shownNodes() {
    std::vector<Node*> nodes;
    collectShown(detail::stage(), nodes);
    // Turns root, A, B into B, A, root: the same order in which visitShown goes.
    std::ranges::reverse(nodes);
    return nodes;
}

std::vector<Node*> shownNamed(std::string_view outlet) {
    std::vector<Node*> nodes;
    visitShown([&](Node& node) {
        if (node.name() == outlet) nodes.push_back(&node);
        return false;
    });
    return nodes;
}

Node* topmostNamed(std::string_view outlet) {
    Node* found = nullptr;
    visitShown([&](Node& node) {
        if (node.name() == outlet) found = &node;
        // Answering true ends the walk, so the first match, the topmost, is kept.
        return found != nullptr;
    });
    return found;
}

Rect visibleBox(const Node& node) {
    Rect box = node.worldBox().intersection(Rect::of(winSize()));
    // Starts at the parent: a node's own clipping cuts its children and not itself.
    for (const Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->clips()) box = box.intersection(ancestor->worldBox());
    }
    return box;
}

std::optional<std::string> textOf(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) return label->text();
    if (const auto* button = dynamic_cast<const Button*>(&node)) return button->title();
    if (const auto* field = dynamic_cast<const TextField*>(&node)) return field->text();
    return std::nullopt;
}

std::optional<Point> tapPlace(const Node& node) {
    // The same tests as in the overload, made early so that no touch map is built for a node that
    // cannot be tapped anyway.
    if (visibleBox(node).empty() || !node.isShown()) return std::nullopt;
    return tapPlace(node, TouchDispatcher::mapTouches());
}

std::optional<Point> tapPlace(const Node& node, const TouchDispatcher::TouchMap& touches) {
    const Rect box = visibleBox(node);
    if (box.empty() || !node.isShown()) return std::nullopt;
    // The middle, else a free part of it.
    for (const Point share :
         {Point{0.5f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.04f, 0.04f}}) {
        // The shares are of the visible part, so a button half scrolled away is tried in the half
        // that shows. With x 100 and width 200, a share of 0.2 lies at 140.
        const Point place{box.x + box.width * share.x, box.y + box.height * share.y};
        if (reaches(node, place, touches)) return place;
    }
    return std::nullopt;
}

// The names are kept as views, so their text must outlive the glance. The lists are sized from the
// member, which is declared, and so filled, before them.
Glance::Glance(std::vector<std::string_view> outlets) : _outlets(std::move(outlets)), _shown(_outlets.size()) {
    visitShown([this](Node& node) {
        const auto named = std::ranges::find(_outlets, node.name());
        if (named != _outlets.end()) _shown[static_cast<std::size_t>(named - _outlets.begin())].push_back(&node);
        return false;
    });
}

Node* Glance::find(std::string_view outlet) const {
    const std::vector<Node*>& nodes = shown(outlet);
    return nodes.empty() ? nullptr : nodes.front();
}

bool Glance::canTap(std::string_view outlet) const {
    // Tries all nodes of that name, since the topmost may be covered while another is free.
    return std::ranges::any_of(shown(outlet), [](const Node* node) { return tapPlace(*node).has_value(); });
}

const std::vector<Node*>& Glance::shown(std::string_view outlet) const {
    const auto named = std::ranges::find(_outlets, outlet);
    // Told apart from an outlet that was looked for but is not on show, which gives an empty list.
    if (named == _outlets.end()) throw Error(fmt::format("a glance that did not look for {}", outlet));
    return _shown[static_cast<std::size_t>(named - _outlets.begin())];
}

}  // namespace velmora::sight
