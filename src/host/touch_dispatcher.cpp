#include "host/touch_dispatcher.h"

#include <algorithm>

#include "base/scope.h"
#include "host/director.h"
#include "host/errors.h"
#include "host/scene/scroll_view.h"
#include "host/scene/text_field.h"

namespace velmora {

void TouchDispatcher::collect(Node& node, Point inParent, std::vector<Ref<Node>>& nodes) {
    if (!node.isVisible()) return;
    const Point local = node.transformToParent().inverse().apply(inParent);
    const Rect box = Rect::of(node.size());
    const bool inside = !box.empty() && box.contains(local);
    if (node.clips() && !inside) return;
    if (inside && node.isTouchEnabled()) nodes.push_back(node.shared_from_this());
    for (const Ref<Node>& child : node.children()) collect(*child, local, nodes);
}

std::vector<Ref<Node>> TouchDispatcher::candidatesAt(Point location) {
    std::vector<Ref<Node>> nodes;
    collect(use<Director>().stage(), location, nodes);
    std::ranges::sort(nodes, [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->servedPriority() != b->servedPriority()) return a->servedPriority() < b->servedPriority();
        return a->_touchSerial > b->_touchSerial;
    });
    return nodes;
}

bool TouchDispatcher::takes(const Node& node, const Touch& touch, const Node* swallower) {
    // Checked again here, as those served earlier may have changed the scene.
    if (!node.isTouchEnabled() || !node.isShown()) return false;
    if (swallower && !(dynamic_cast<const ScrollView*>(&node) && swallower->isInside(node))) return false;
    bool accepted = !node._touchHandler->accepts;
    if (!accepted) guarded([&] { accepted = node._touchHandler->accepts(touch); });
    return accepted;
}

std::vector<Ref<Node>> TouchDispatcher::receiversAt(Point location) const {
    std::vector<Ref<Node>> receivers;
    const Node* swallower = nullptr;
    for (const Ref<Node>& node : candidatesAt(location)) {
        if (!takes(*node, {location, location, location}, swallower)) continue;
        receivers.push_back(node);
        if (node->_touchHandler->swallow) swallower = node.get();
    }
    return receivers;
}

void TouchDispatcher::begin(Point location) {
    cancel();
    _touch = {location, location, location};
    _captured = false;
    auto& keyboard = use<Keyboard>();
    if (!keyboard.field() || !keyboard.field()->containsWorldPoint(location)) keyboard.dismiss();

    const Node* swallower = nullptr;
    for (const Ref<Node>& node : candidatesAt(location)) {
        if (_captured) break;
        if (!takes(*node, _touch, swallower)) continue;
        const Claim claim{node, node->_touchHandler};
        _claims.push_back(claim);
        if (claim.handler->swallow) swallower = node.get();
        call(claim, &TouchHandler::began);
    }
}

void TouchDispatcher::move(Point location) {
    _touch.previous = std::exchange(_touch.location, location);
    for (const Claim& claim : std::vector(_claims)) {
        const bool stillHolds = std::ranges::find(_claims, claim.node, &Claim::node) != _claims.end();
        if (stillHolds) call(claim, &TouchHandler::moved);
    }
}

void TouchDispatcher::end(Point location) {
    if (location != _touch.location) move(location);
    finish(&TouchHandler::ended);
}

void TouchDispatcher::cancel() { finish(&TouchHandler::cancelled); }

void TouchDispatcher::finish(Callback callback) {
    for (const Claim& claim : std::exchange(_claims, {})) {
        // What was hidden or switched off under the finger is not tapped.
        const bool live = claim.node->isShown() && claim.node->isTouchEnabled();
        call(claim, live ? callback : &TouchHandler::cancelled);
    }
}

void TouchDispatcher::capture(Node& node) {
    _captured = true;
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
    if (function && !claim.node->isRemoved()) guarded([&] { function(_touch); });
}

void TouchDispatcher::turnWheel(Point location, float notches) {
    for (const Ref<Node>& node : receiversAt(location)) {
        if (auto* view = dynamic_cast<ScrollView*>(node.get())) {
            guarded([&] { view->turnWheel(notches); });
            return;
        }
    }
}

}  // namespace velmora
