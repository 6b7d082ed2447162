#pragma once

#include <optional>

#include "host/scene/node.h"

namespace velmora {

/// A window onto a larger container, which the player drags. It clips unless told not to.
///
/// It never swallows a touch, and it follows one that began on anything inside it whatever the priorities. Once the
/// touch has become a drag, all others who took it are cancelled.
class ScrollView : public Node {
public:
    enum class Direction { vertical, horizontal, both };

    explicit ScrollView(Size viewSize, Direction direction = Direction::vertical);

    /// Add the content to this.
    Node& container() { return *_container; }
    Size contentSize() const { return _container->size(); }
    /// Keeps the offset, so the content grows upwards and to the right.
    void setContentSize(Size size) { _container->setSize(size); }
    /// Sizes the container around one child, and puts that at its top left.
    void fitContent(Node& content);

    /// The container's lower left corner in the view; it falls as the content moves left or down.
    Point offset() const { return _container->position(); }
    /// Without bounce the offset is held within its limits.
    void setOffset(Point offset);
    void animateOffset(Point offset, float seconds = 0.15f);
    /// Content smaller than the view rests at the left and at the top.
    Point minOffset() const;
    Point maxOffset() const;
    void scrollToTop() { setOffset({maxOffset().x, minOffset().y}); }
    /// Scrolls the least that brings a node of the content into view.
    void reveal(const Node& node);

    Direction direction() const { return _direction; }
    void setDirection(Direction direction) { _direction = direction; }
    void setBounces(bool bounces) { _bounces = bounces; }
    /// A released drag comes to rest on a multiple of this length; 0 for none.
    void setPageLength(float length) { _pageLength = length; }

    /// Called after every change of the offset.
    void onScroll(std::function<void()> callback) { _onScroll = std::move(callback); }

    /// Scrolls as the mouse wheel does; positive is towards the start.
    void turnWheel(float notches);

protected:
    void update(FrameTime time) override;
    void dropCallbacks() override;

private:
    struct Glide {
        Point from;
        Point to;
        float duration = 0;
        float elapsed = 0;
    };

    void beginTouch();
    void drag(const Touch& touch);
    void endTouch();
    void coast(float seconds);
    Point pageOffset(Point from, float pages) const;
    Point alongAxes(Point vector) const;
    Point clamped(Point offset) const;
    void moveContainer(Point offset);

    Ref<Node> _container;
    Direction _direction;
    bool _bounces = true;
    float _pageLength = 0;
    bool _held = false;
    bool _dragging = false;
    Point _offsetAtTouch;
    Point _draggedThisFrame;
    Point _velocity;
    std::optional<Glide> _glide;
    std::function<void()> _onScroll;
};

}  // namespace velmora
