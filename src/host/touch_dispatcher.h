#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx/geometry.h"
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

    /// Where each node of the scene lies, for asking `receiversAt` of many places while the scene stays as it is:
    /// each node's place is worked out once, not at every place asked.
    class TouchMap {
        friend class TouchDispatcher;
        struct Entry {
            Ref<Node> node;
            Transform fromParent;
            Rect box;
            bool clips = false;
            bool touchEnabled = false;
            /// The node or one of its descendants takes touches.
            bool touchesWithin = false;
            /// Of the entries: the parent's, none for the stage; and one past the node's last descendant.
            int parent = -1;
            int end = 0;
        };
        std::vector<Entry> _entries;
        // Room that `receiversAt` keeps from one place to the next. The entries hold their nodes, so no place asked
        // frees one.
        mutable std::vector<Point> _local;
        mutable std::vector<Node*> _candidates;
    };
    static TouchMap mapTouches();
    /// The same as `receiversAt(location)`, for a scene that has not changed since the map was made.
    std::vector<Ref<Node>> receiversAt(const TouchMap& map, Point location) const;

    std::uint64_t nextSerial() { return ++_serial; }

private:
    struct Claim {
        Ref<Node> node;
        std::shared_ptr<const TouchHandler> handler;
    };
    using Callback = std::function<void(const Touch&)> TouchHandler::*;

    static void collect(Node& node, Point inParent, std::vector<Ref<Node>>& nodes);
    static void map(Node& node, int parent, TouchMap& map);
    static std::vector<Ref<Node>> candidatesAt(Point location);
    static bool servedBefore(const Node& a, const Node& b);
    static void serveInOrder(std::vector<Ref<Node>>& candidates);
    static std::vector<Ref<Node>> takersOf(const std::vector<Ref<Node>>& candidates, Point location);
    static bool takes(const Node& node, const Touch& touch, const Node* swallower);
    void call(const Claim& claim, Callback callback) const;
    void finish(Callback callback);

    Touch _touch;
    std::vector<Claim> _claims;
    bool _captured = false;
    std::uint64_t _serial = 0;
};

}  // namespace velmora
