/*
 * Draws an arrow that is placed anew at every update from the target's current box, so it follows
 * a moving button. The hint functions keep one such arrow at a time through a shared handle, and
 * tie it to the life of its button.
 */
#include "modules/guide/pointers.h"

#include <cmath>
#include <numbers>

#include "core/layers.h"
#include "host/ui.h"

namespace velmora {
namespace {

// The arrow's distance from the edge runs from 0 to 20 and back.
constexpr float kHintSwing = 20;

struct HintPointer {
    Handle<> NewFuncGuidePointer;
};

/// From the target towards an arrow on that side.
Point outward(PointerSide side) {
    if (side == PointerSide::above) return {0, 1};
    if (side == PointerSide::below) return {0, -1};
    return {side == PointerSide::right ? 1.f : -1.f, 0};
}

// For a box 100 wide and 40 high, the direction {0, 1} gives the point 20 above the centre, the
// middle of the top edge.
Point edgeOf(const Rect& box, Point direction) {
    return box.centre() + Point{direction.x * box.width / 2, direction.y * box.height / 2};
}

}  // namespace

GuidePointer::GuidePointer(Node& target, PointerSide side, float swing)
    : Sprite("jiantou.png"), _target(target), _side(side), _swing(swing) {
    setName("mGuidePointer");
    setAnchor({0.5f, 0});
    wantUpdates();
    place();
}

void GuidePointer::update(FrameTime time) {
    _elapsed += time.real;
    place();
}

void GuidePointer::place() {
    if (!_target || !_target->isInScene()) return;
    setOpacity(_target->isShown() ? 255 : 0);
    const Rect box = _target->worldBox();
    Point direction = outward(_side);
    // Tests where the arrow's far end would lie at its nearest position, and turns to the opposite
    // side if that is outside the window.
    if (!Rect::of(winSize()).contains(edgeOf(box, direction) + direction * size().height)) direction = direction * -1;

    constexpr float kPi = std::numbers::pi_v<float>;
    // At its nearest its tip touches the edge, so that it never hides the button's title.
    setPosition(edgeOf(box, direction) + direction * (_swing / 2 * (1 + std::sin(2 * kPi * _elapsed))));
    // Above gives 0 degrees, right 90, below 180 and left -90.
    setRotation(std::atan2(direction.x, direction.y) * 180 / kPi);
}

void SetPointerForBtn(Node& button, PointerSide side) {
    removeNewFuncGuidePointer();
    const Handle<> pointer = uiLayer().add<GuidePointer>(button, side, kHintSwing);
    use<HintPointer>().NewFuncGuidePointer = pointer;
    // A later hint may have replaced this arrow already, hence the test of the handle.
    button.onRemoved([pointer] {
        if (pointer) pointer->removeFromParent();
    });
}

void removeNewFuncGuidePointer() {
    if (Node* pointer = use<HintPointer>().NewFuncGuidePointer.get()) pointer->removeFromParent();
}

}  // namespace velmora
