/*
 * Turns touches into button events and draws the frame and title that suit the button's state. The
 * touch handlers lead to `press`, `drag` and `release`, which change `_pressed` first and then run
 * the owner's handler through `send`. Whatever the present state's look leaves out comes from the
 * normal look. A separate walk over a node tree finds the button that the back key taps.
 */
#include "host/scene/button.h"

#include <algorithm>
#include <cmath>

#include "base/scope.h"
#include "host/audio/audio.h"
#include "host/gfx/art.h"
#include "host/scene/drawing.h"

namespace velmora {
namespace {

constexpr TextStyle kTitleStyle{.size = 22, .bold = true, .outline = 1.5f};
constexpr float kTitleMargin = 10;
constexpr Color kPressedTint{205, 205, 205};
/// In points on each side, so that a wide row gives way no more than a small button.
constexpr float kPressDepth = 3;

}  // namespace

Button::Button(std::string_view frame, std::string_view title) : _title(makeNode<Label>("", kTitleStyle)) {
    setAnchor(kCentreAnchor);
    addChild(_title, 1);
    setFrame(frame);
    setTitle(title);
    setTouchHandler({
        .accepts = [this](const Touch&) { return _enabled; },
        .began = [this](const Touch&) { press(); },
        .moved = [this](const Touch& touch) { drag(touch.location); },
        .ended =
            [this](const Touch& touch) {
                const bool inside = containsWorldPoint(touch.location);
                release(inside ? ButtonEvent::upInside : ButtonEvent::upOutside);
            },
        .cancelled = [this](const Touch&) { release(ButtonEvent::cancel); },
    });
}

void Button::on(ButtonEvent event, Handler handler) {
    if (!isRemoved()) _handlers[static_cast<std::size_t>(event)] = std::move(handler);
}

void Button::onClick(std::function<void()> callback) {
    // An empty callback must give an empty handler: wrapped in the lambda it would count as set
    // and throw when called.
    on(ButtonEvent::upInside, callback ? Handler([callback](Button&) { callback(); }) : Handler());
}

void Button::send(ButtonEvent event) {
    // A copy, as the handler may replace itself.
    if (const Handler handler = _handlers[static_cast<std::size_t>(event)]) handler(*this);
}

void Button::click() {
    if (!_enabled || !isShown()) return;
    if (!_touchSound.empty()) use<Audio>().playEffect(_touchSound);
    send(ButtonEvent::upInside);
}

void Button::press() {
    setPressed(true);
    if (!_touchSound.empty()) use<Audio>().playEffect(_touchSound);
    send(ButtonEvent::down);
}

void Button::drag(Point location) {
    const bool inside = containsWorldPoint(location);
    // `_pressed` also tells on which side of the edge the finger was last, so only a crossing
    // sends an event. A button disabled in mid-touch stays unpressed here.
    if (!_enabled || inside == _pressed) return;
    setPressed(inside);
    send(inside ? ButtonEvent::dragEnter : ButtonEvent::dragExit);
}

void Button::release(ButtonEvent event) {
    setPressed(false);
    // Disabled under the finger: whoever saw the press begin must still see it end.
    send(_enabled ? event : ButtonEvent::cancel);
}

void Button::setEnabled(bool enabled) {
    changeTo(_enabled, enabled);
    // Disabling lifts a press, enabling starts none. The call is made even with nothing pressed,
    // as it also gives the title the new state's look.
    setPressed(_pressed && enabled);
}

void Button::setPressed(bool pressed) {
    changeTo(_pressed, pressed);
    refreshTitle();
}

void Button::setFrame(std::string_view name, ButtonState state) {
    const Frame* frame = name.empty() ? nullptr : &use<Art>().frame(name);
    changeTo(look(state).frame, frame);
    if (frame && state == ButtonState::normal && !_sized) {
        // `Node::setSize` is called directly, as the override would set `_sized` and later normal
        // frames would no longer size the button.
        Node::setSize(frame->size);
        placeTitle();
    }
}

std::string_view Button::frameName(ButtonState state) const {
    const Frame* frame = _looks[static_cast<std::size_t>(state)].frame;
    return frame ? frame->name : std::string_view();
}

void Button::setTitle(std::string_view title, ButtonState state) {
    // An empty title is still a title: it blanks this state instead of falling back to the normal
    // one.
    look(state).title = title;
    refreshTitle();
}

void Button::setTitleColor(Color color, ButtonState state) {
    look(state).titleColor = color;
    refreshTitle();
}

void Button::setTitleOffset(Point offset) {
    _titleOffset = offset;
    placeTitle();
}

void Button::setSize(Size size) {
    _sized = true;
    Node::setSize(size);
    placeTitle();
}

const Button::Look& Button::currentLook() const {
    const ButtonState state = !_enabled ? ButtonState::disabled : _pressed ? ButtonState::pressed : ButtonState::normal;
    return _looks[static_cast<std::size_t>(state)];
}

void Button::refreshTitle() {
    const Look& normal = look(ButtonState::normal);
    _title->setText(currentLook().title.value_or(normal.title.value_or("")));
    _title->setColor(currentLook().titleColor.value_or(normal.titleColor.value_or(Color{})));
}

void Button::placeTitle() {
    _title->setPosition(size().centre() + _titleOffset);
    // A caption beneath an icon may be wider than the icon.
    const bool beneath = std::abs(_titleOffset.y) > size().height / 4;
    // The title stays centred on its moved point, so an offset costs width on both sides: at width
    // 100 and offset 15 the room is 100 - 30 - 20 = 50. Beneath a 60-point icon with no sideways
    // offset it is 60 + 20 = 80.
    const float room = size().width - 2 * std::abs(_titleOffset.x) + (beneath ? 2 : -2) * kTitleMargin;
    _title->setMaxWidth(std::max(room, 0.f));
}

void Button::adjust(Drawing& drawing) const {
    if (!_pressed) return;
    if (!currentLook().frame) drawing.paint.tint = drawing.paint.tint * kPressedTint;
    if (!_zoomsOnPress) return;
    // The longer side loses `kPressDepth` at each end: 120 by 50 gives 1 - 6 / 120 = 0.95. The
    // floor of 60 keeps small buttons from shrinking below 0.9.
    const float zoom = 1 - 2 * kPressDepth / std::max({size().width, size().height, 20 * kPressDepth});
    // Scaling works from the node's origin, so this puts the centre back: 60 * 0.95 + 3 = 60.
    const Point shift = size().centre() * (1 - zoom);
    drawing.transform = drawing.transform * Transform{.a = zoom, .d = zoom, .tx = shift.x, .ty = shift.y};
}

void Button::draw(const Drawing& drawing) const {
    const Frame* frame = currentLook().frame ? currentLook().frame : _looks.front().frame;
    if (frame) drawing.canvas.drawFrame(*frame, size(), frame->insets, drawing.transform, drawing.paint);
}

void Button::drawAhead(const Drawing& drawing) const {
    const Frame* frame = currentLook().frame ? currentLook().frame : _looks.front().frame;
    if (frame) drawing.canvas.drawAhead(*frame, size(), drawing.transform, drawing.paint, frame->insets);
}

namespace {

void findWayBack(Node& node, Button*& found) {
    if (!node.isVisible()) return;
    if (auto* button = dynamic_cast<Button*>(&node); button && button->takesBackKey() && button->isEnabled()) {
        found = button;
    }
    // Children come after their parent and a later find replaces an earlier one, so the last match
    // wins. A disabled button's children are still searched.
    for (const Ref<Node>& child : node.children()) findWayBack(*child, found);
}

}  // namespace

Button* wayBackIn(Node& root) {
    Button* found = nullptr;
    if (root.isShown()) findWayBack(root, found);
    return found;
}

}  // namespace velmora
