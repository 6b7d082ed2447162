/*
 * Moves a container inside a clipping view by drags, wheel notches and direct calls. The
 * container's position is itself the offset; there is no second record to keep in step. Touch
 * handlers move it at once, while `update` measures the drag's speed, plays a glide, or lets a
 * released fling coast, one of these per frame. Moves made here pass through `moveContainer`,
 * which applies the limits when bouncing is off and then calls the listener.
 */
#include "host/scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "base/scope.h"
#include "host/touch_dispatcher.h"

namespace velmora {
namespace {

constexpr float kDragThreshold = 10;
constexpr float kOverscrollResistance = 0.4f;
constexpr float kFriction = 3.5f;
constexpr float kOverscrollFriction = 30;
constexpr float kRestingSpeed = 25;
constexpr float kFastestFling = 4000;
/// A touch on content that moves faster than this only stops it.
constexpr float kCatchSpeed = 250;
constexpr float kSettleSeconds = 0.25f;
/// A drag of this share of a page turns it.
constexpr float kPageTurnShare = 0.15f;
constexpr float kWheelStep = 90;

}  // namespace

ScrollView::ScrollView(Size viewSize, Direction direction)
    : Node(viewSize), _container(makeNode<Node>(viewSize)), _direction(direction) {
    addChild(_container);
    setClips(true);
    wantUpdates();
    setTouchHandler({
        .swallow = false,
        .began = [this](const Touch&) { beginTouch(); },
        .moved = [this](const Touch& touch) { drag(touch); },
        .ended = [this](const Touch&) { endTouch(); },
        .cancelled = [this](const Touch&) { endTouch(); },
    });
}

void ScrollView::fitContent(Node& content) {
    const Rect box = content.boundingBox();
    setContentSize({std::max(size().width, box.width), std::max(size().height, box.height)});
    const float left = _direction == Direction::vertical ? box.x : 0;
    // Moves the child by the gap between its box and the wanted corner, so its anchor does not
    // matter.
    content.setPosition(content.position() + Point{left - box.x, contentSize().height - box.top()});
}

// With a view 100 high, content of 300 gives y from -200 (top in view) to 0 (bottom in view).
// Content of 60 gives 40 for both limits, which holds it at the top.
Point ScrollView::minOffset() const {
    const Size content = _container->boundingBox().size();
    return {std::min(0.f, size().width - content.width), size().height - content.height};
}

Point ScrollView::maxOffset() const { return {0, std::max(0.f, minOffset().y)}; }

// The axis that does not scroll passes through unchanged, so comparing the result with the input
// tells whether a scrolling axis is out of bounds.
Point ScrollView::clamped(Point offset) const {
    const Point low = minOffset();
    const Point high = maxOffset();
    const Point inside{std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
    return {_direction == Direction::vertical ? offset.x : inside.x,
            _direction == Direction::horizontal ? offset.y : inside.y};
}

Point ScrollView::alongAxes(Point vector) const {
    return {_direction == Direction::vertical ? 0 : vector.x, _direction == Direction::horizontal ? 0 : vector.y};
}

void ScrollView::setOffset(Point offset) {
    _glide.reset();
    _velocity = {};
    moveContainer(offset);
}

// With bounce on, the target is taken as it is, even beyond the limits; callers that must end
// inside clamp it first.
void ScrollView::animateOffset(Point offset, float seconds) {
    _velocity = {};
    _glide = Glide{.from = this->offset(), .to = _bounces ? offset : clamped(offset), .duration = seconds};
}

void ScrollView::moveContainer(Point offset) {
    _container->setPosition(_bounces ? offset : clamped(offset));
    // The callback is copied before the call, so it may replace or clear itself while it runs.
    if (const auto callback = _onScroll) callback();
}

void ScrollView::reveal(const Node& node) {
    const Rect box = transformToWorld().inverse().bounds(node.worldBox());
    // In a room of 100, a node from 120 to 150 needs -50, one from -30 to 20 needs 30, and one
    // that fits needs 0. The low edge wins when both stick out.
    const auto shift = [](float low, float high, float room) { return low < 0 ? -low : std::min(0.f, room - high); };
    const Point needed{shift(box.x, box.right(), size().width), shift(box.y, box.top(), size().height)};
    setOffset(clamped(offset() + alongAxes(needed)));
}

void ScrollView::turnWheel(float notches) {
    // Counts from the target of a running glide, so quick notches add up.
    const Point from = _glide ? _glide->to : offset();
    // The top of the content is at the lowest y offset, hence the minus for a vertical step
    // towards the start.
    const Point step = _direction == Direction::horizontal ? Point{notches, 0} : Point{0, -notches};
    if (_pageLength > 0) {
        animateOffset(pageOffset(from, std::copysign(1.f, step.x + step.y)), kSettleSeconds);
    } else {
        animateOffset(clamped(from + step * kWheelStep));
    }
}

void ScrollView::beginTouch() {
    // Must come before the velocity is cleared. A touch on a fast fling is captured at once,
    // without waiting for the drag threshold.
    if (_velocity.length() > kCatchSpeed) use<TouchDispatcher>().capture(*this);
    _held = true;
    _velocity = {};
    _offsetAtTouch = offset();
}

void ScrollView::drag(const Touch& touch) {
    Point from = toLocal(touch.previous);
    if (!_dragging) {
        // Until the drag starts, travel counts from the first contact, so slow movement adds up.
        // The step that crosses the threshold then applies the whole travel, and the content
        // catches up with the finger.
        from = toLocal(touch.start);
        const Point travel = toLocal(touch.location) - from;
        const Point along = alongAxes(travel);
        // A drag across the axis is left to a view that scrolls that way, inside or around this one.
        if (along.length() < kDragThreshold || along.length() < (travel - along).length()) return;
        _dragging = true;
        _glide.reset();
        use<TouchDispatcher>().capture(*this);
    }
    Point step = alongAxes(toLocal(touch.location) - from);
    // Beyond the limits a finger step of 10 moves the content by 4.
    if (clamped(offset()) != offset()) step = step * kOverscrollResistance;
    // Several moves can arrive between two updates; their sum is what `update` turns into a speed.
    _draggedThisFrame = _draggedThisFrame + step;
    moveContainer(offset() + step);
}

Point ScrollView::pageOffset(Point from, float pages) const {
    // Rounds to the nearest page, then adds whole pages: with a length of 200, -390 becomes -400,
    // or -200 with `pages` at 1.
    const auto snap = [&](float value) { return (std::round(value / _pageLength) + pages) * _pageLength; };
    return clamped(_direction == Direction::horizontal ? Point{snap(from.x), from.y} : Point{from.x, snap(from.y)});
}

void ScrollView::endTouch() {
    _held = false;
    if (!std::exchange(_dragging, false)) return;
    if (_pageLength > 0) {
        const Point travel = offset() - _offsetAtTouch;
        const float pages = (travel.x + travel.y) / _pageLength;
        // With a page of 200, a travel of -50 is -0.25 pages and floor(0.25 + 0.85) turns one; -20
        // gives floor(0.95), so the page slides back.
        const float turned = std::copysign(std::floor(std::abs(pages) + 1 - kPageTurnShare), pages);
        animateOffset(pageOffset(_offsetAtTouch, turned), kSettleSeconds);
    } else if (_velocity.length() < kRestingSpeed && clamped(offset()) != offset()) {
        animateOffset(clamped(offset()), kSettleSeconds);
    }
}

// On real time: a list must answer the finger in a pause too.
void ScrollView::update(FrameTime time) {
    // The time is a divisor below.
    if (time.real <= 0) return;
    if (_dragging) {
        // Averages the old speed with this frame's. A finger that rests halves the speed every
        // frame, so letting go after a pause does not fling.
        _velocity = _velocity * 0.5f + std::exchange(_draggedThisFrame, {}) * (0.5f / time.real);
        if (_velocity.length() > kFastestFling) _velocity = _velocity * (kFastestFling / _velocity.length());
    } else if (_glide) {
        _glide->elapsed += time.real;
        const Glide glide = *_glide;
        // Tested before the division, so a duration of 0 simply jumps to the target.
        if (glide.elapsed >= glide.duration) return setOffset(glide.to);
        moveContainer(glide.from + (glide.to - glide.from) * eased(Ease::sineOut, glide.elapsed / glide.duration));
    } else if (!_held && _velocity != Point{}) {
        coast(time.real);
    }
}

void ScrollView::coast(float seconds) {
    const Point next = offset() + _velocity * seconds;
    const bool beyond = clamped(next) != next;
    // Exponential decay does not depend on the frame rate: inside the limits about 3 percent of
    // the speed is left after a second, beyond them about 5 percent after a tenth.
    _velocity = _velocity * std::exp(-(beyond ? kOverscrollFriction : kFriction) * seconds);
    moveContainer(next);
    if (_velocity.length() >= kRestingSpeed) return;
    _velocity = {};
    if (clamped(offset()) != offset()) animateOffset(clamped(offset()), kSettleSeconds);
}

void ScrollView::dropCallbacks() { _onScroll = {}; }

}  // namespace velmora
