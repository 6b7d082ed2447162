/*
 * Finds the visible nodes under the finger, sorts them into serving order and asks each in turn
 * whether it takes the touch. Those that do are kept as claims, and later moves and the end of the
 * touch go to these alone, wherever the finger is by then. Callbacks may change the scene or the
 * claims, so the loops that call them run over lists of their own. The same choice can be asked
 * for without starting a touch, either from the live scene or from a map made beforehand.
 */
#include "host/touch_dispatcher.h"

#include <algorithm>

#include "base/scope.h"
#include "host/director.h"
#include "host/errors.h"
#include "host/scene/scroll_view.h"
#include "host/scene/text_field.h"

namespace velmora {

// Walks down the tree, carrying the point into each node's own space. A child outside its parent's
// box is still found, unless the parent clips.
void TouchDispatcher::collect(Node& node, Point inParent, std::vector<Ref<Node>>& nodes) {
    if (!node.isVisible()) return;
    const Point local = node.transformToParent().inverse().apply(inParent);
    const Rect box = Rect::of(node.size());
    const bool inside = !box.empty() && box.contains(local);
    if (node.clips() && !inside) return;
    if (inside && node.isTouchEnabled()) nodes.push_back(node.shared_from_this());
    for (const Ref<Node>& child : node.children()) collect(*child, local, nodes);
}

void TouchDispatcher::map(Node& node, int parent, TouchMap& map) {
    if (!node.isVisible()) return;
    // Entries are in depth-first order, and kept by index because the recursion grows the vector,
    // which would leave a reference dangling.
    const int index = static_cast<int>(map._entries.size());
    map._entries.push_back({.node = node.shared_from_this(),
                            .fromParent = node.transformToParent().inverse(),
                            .box = Rect::of(node.size()),
                            .clips = node.clips(),
                            .touchEnabled = node.isTouchEnabled(),
                            .parent = parent});
    bool touchesWithin = node.isTouchEnabled();
    for (const Ref<Node>& child : node.children()) {
        const auto first = map._entries.size();
        TouchDispatcher::map(*child, index, map);
        // An invisible child adds no entry, so first may be one past the end here.
        touchesWithin = touchesWithin || (first < map._entries.size() && map._entries[first].touchesWithin);
    }
    // If a node at 0 has the children 1 and 3, and 1 has the child 2, the ends are 4, 3, 3 and 4
    // for the entries 0 to 3. Going on at an entry's end skips its whole subtree.
    map._entries[index].end = static_cast<int>(map._entries.size());
    map._entries[index].touchesWithin = touchesWithin;
}

TouchDispatcher::TouchMap TouchDispatcher::mapTouches() {
    TouchMap touches;
    map(use<Director>().stage(), -1, touches);
    return touches;
}

bool TouchDispatcher::servedBefore(const Node& a, const Node& b) {
    if (a.servedPriority() != b.servedPriority()) return a.servedPriority() < b.servedPriority();
    // The later serial wins. The sort is not stable, so this has to settle equal priorities.
    return a._touchSerial > b._touchSerial;
}

void TouchDispatcher::serveInOrder(std::vector<Ref<Node>>& candidates) {
    std::ranges::sort(candidates, [](const Ref<Node>& a, const Ref<Node>& b) { return servedBefore(*a, *b); });
}

std::vector<Ref<Node>> TouchDispatcher::candidatesAt(Point location) {
    std::vector<Ref<Node>> nodes;
    collect(use<Director>().stage(), location, nodes);
    serveInOrder(nodes);
    return nodes;
}

bool TouchDispatcher::takes(const Node& node, const Touch& touch, const Node* swallower) {
    // Checked again here, as those served earlier may have changed the scene.
    if (!node.isTouchEnabled() || !node.isShown()) return false;
    // Once a touch is swallowed, only a scroll view around the swallower can still take it, so
    // that a drag begun on a button can scroll the list.
    if (swallower && !(dynamic_cast<const ScrollView*>(&node) && swallower->isInside(node))) return false;
    // Without an accepts callback the touch is taken; with one, the answer stays false until the
    // callback has given its own.
    bool accepted = !node._touchHandler->accepts;
    if (!accepted) guarded([&] { accepted = node._touchHandler->accepts(touch); });
    return accepted;
}

std::vector<Ref<Node>> TouchDispatcher::takersOf(const std::vector<Ref<Node>>& candidates, Point location) {
    std::vector<Ref<Node>> receivers;
    const Node* swallower = nullptr;
    for (const Ref<Node>& node : candidates) {
        if (!takes(*node, {location, location, location}, swallower)) continue;
        receivers.push_back(node);
        if (node->_touchHandler->swallow) swallower = node.get();
    }
    return receivers;
}

std::vector<Ref<Node>> TouchDispatcher::receiversAt(Point location) const {
    return takersOf(candidatesAt(location), location);
}

// As `collect` does, with the inverse transforms worked out before.
std::vector<Ref<Node>> TouchDispatcher::receiversAt(const TouchMap& map, Point location) const {
    const std::vector<TouchMap::Entry>& entries = map._entries;
    // A node's place is read only after its parent's has been worked out for this location.
    std::vector<Point>& local = map._local;
    // The buffers belong to the map, so one map answers one question at a time. Places left from
    // an earlier location stay unread, since skipping a node skips its descendants too.
    local.resize(entries.size());
    std::vector<Node*>& candidates = map._candidates;
    candidates.clear();
    for (std::size_t index = 0; index < entries.size();) {
        const TouchMap::Entry& entry = entries[index];
        if (!entry.touchesWithin) {
            index = static_cast<std::size_t>(entry.end);
            continue;
        }
        local[index] = entry.fromParent.apply(entry.parent < 0 ? location : local[entry.parent]);
        const bool inside = !entry.box.empty() && entry.box.contains(local[index]);
        if (entry.clips && !inside) {
            index = static_cast<std::size_t>(entry.end);
            continue;
        }
        if (inside && entry.touchEnabled) candidates.push_back(entry.node.get());
        ++index;
    }
    // As `serveInOrder` and `takersOf` do.
    std::ranges::sort(candidates, [](const Node* a, const Node* b) { return servedBefore(*a, *b); });
    std::vector<Ref<Node>> receivers;
    const Node* swallower = nullptr;
    for (Node* node : candidates) {
        if (!takes(*node, {location, location, location}, swallower)) continue;
        receivers.push_back(node->shared_from_this());
        if (node->_touchHandler->swallow) swallower = node;
    }
    return receivers;
}

void TouchDispatcher::begin(Point location) {
    // Whoever still holds an earlier touch is told that it is over before the new one replaces it.
    cancel();
    _touch = {location, location, location};
    _captured = false;
    auto& keyboard = use<Keyboard>();
    if (!keyboard.field() || !keyboard.field()->containsWorldPoint(location)) keyboard.dismiss();

    const Node* swallower = nullptr;
    for (const Ref<Node>& node : candidatesAt(location)) {
        // A began callback may have captured the touch, and then nobody further down the order is
        // to get it.
        if (_captured) break;
        if (!takes(*node, _touch, swallower)) continue;
        const Claim claim{node, node->_touchHandler};
        // The claim is listed before its callback runs, so that a capture from within began finds
        // it. It shares ownership of the handler, so the touch ends with the callbacks it began
        // with.
        _claims.push_back(claim);
        if (claim.handler->swallow) swallower = node.get();
        call(claim, &TouchHandler::began);
    }
}

void TouchDispatcher::move(Point location) {
    _touch.previous = std::exchange(_touch.location, location);
    for (const Claim& claim : std::vector(_claims)) {
        // An earlier callback in this round may have captured or cancelled the touch, and those
        // who lost it must not hear of the move.
        const bool stillHolds = std::ranges::find(_claims, claim.node, &Claim::node) != _claims.end();
        if (stillHolds) call(claim, &TouchHandler::moved);
    }
}

void TouchDispatcher::end(Point location) {
    // A release away from the last known place is first passed on as a move, so a drag gets its
    // last step.
    if (location != _touch.location) move(location);
    finish(&TouchHandler::ended);
}

void TouchDispatcher::cancel() { finish(&TouchHandler::cancelled); }

void TouchDispatcher::finish(Callback callback) {
    // The list is emptied before anyone is called, so a callback that cancels in turn finds no
    // claims and nobody is told twice.
    for (const Claim& claim : std::exchange(_claims, {})) {
        // What was hidden or switched off under the finger is not tapped.
        const bool live = claim.node->isShown() && claim.node->isTouchEnabled();
        call(claim, live ? callback : &TouchHandler::cancelled);
    }
}

void TouchDispatcher::capture(Node& node) {
    _captured = true;
    // If the node holds no claim, all the others are cancelled just the same and the touch is left
    // without a taker.
    for (const Claim& claim : std::exchange(_claims, {})) {
        if (claim.node.get() == &node) {
            _claims.push_back(claim);
        } else {
            call(claim, &TouchHandler::cancelled);
        }
    }
}

void TouchDispatcher::call(const Claim& claim, Callback callback) const {
    const auto& function = (*claim.handler).*callback;
    // A removed node hears nothing more, not even that its touch was cancelled.
    if (function && !claim.node->isRemoved()) guarded([&] { function(_touch); });
}

void TouchDispatcher::turnWheel(Point location, float notches) {
    // The wheel moves only the first scroll view in serving order, so of nested ones just one
    // turns.
    for (const Ref<Node>& node : receiversAt(location)) {
        if (auto* view = dynamic_cast<ScrollView*>(node.get())) {
            guarded([&] { view->turnWheel(notches); });
            return;
        }
    }
}

}  // namespace velmora
