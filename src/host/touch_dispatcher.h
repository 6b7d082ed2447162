#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

/// Hands the one finger to the nodes of the scene by their touch priorities (see TouchHandler).
class TouchDispatcher {
public:
    void begin(Point location);
    void move(Point location);
    void end(Point location);
    void cancel();
    /// Turns the mouse wheel over the scroll view that a drag at that place would move.
    void turnWheel(Point location, float notches);

    /// Cancels the present touch for all but this node.
    void capture(Node& node);
    /// Who would take a touch that began there, in the order served.
    std::vector<Ref<Node>> receiversAt(Point location) const;

    std::uint64_t nextSerial() { return ++_serial; }

private:
    struct Claim {
        Ref<Node> node;
        std::shared_ptr<const TouchHandler> handler;
    };
    using Callback = std::function<void(const Touch&)> TouchHandler::*;

    static void collect(Node& node, Point inParent, std::vector<Ref<Node>>& nodes);
    static std::vector<Ref<Node>> candidatesAt(Point location);
    static bool takes(const Node& node, const Touch& touch, const Node* swallower);
    void call(const Claim& claim, Callback callback) const;
    void finish(Callback callback);

    Touch _touch;
    std::vector<Claim> _claims;
    bool _captured = false;
    std::uint64_t _serial = 0;
};

}  // namespace velmora
