#include "host/scene/node.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "base/error.h"
#include "base/scope.h"
#include "host/director.h"
#include "host/errors.h"
#include "host/scene/drawing.h"
#include "host/touch_dispatcher.h"

namespace velmora {
namespace {

std::string readableName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

}  // namespace

struct Node::RunningAction {
    std::unique_ptr<ActionRun> run;
    int tag = kNoTag;
    bool begun = false;
    bool stopped = false;
};

void throwNodeGone(const std::type_info& type) {
    throw Error(fmt::format("a {} was used after it had been removed", readableName(type)));
}

Node::~Node() {
    for (const Ref<Node>& child : _children) child->_parent = nullptr;
}

void Node::adopt(const Ref<Node>& child) {
    if (!child) throw Error(fmt::format("nothing was given to add to the node \"{}\"", _name));
    if (child->isRemoved())
        throw Error(fmt::format("the node \"{}\" was removed; detach it to reuse it", child->_name));
    if (isInside(*child)) throw Error(fmt::format("the node \"{}\" cannot be added below itself", child->_name));

    const Ref<Node> held = child->detach();
    held->_parent = this;
    addAnimatedBelow(held->_animatedBelow);
    addArrangersBelow(held->_arrangersBelow);
    insertByZOrder(held);
    changed();
    rearrange();
    if (_inScene) held->enterScene();
}

void Node::insertByZOrder(Ref<Node> child) {
    const auto place = std::ranges::upper_bound(_children, child->_zOrder, {}, &Node::_zOrder);
    _children.insert(place, std::move(child));
}

void Node::setZOrder(int zOrder) {
    if (std::exchange(_zOrder, zOrder) == zOrder || !_parent) return;
    if (_animatedBelow != 0) {
        Node* root = this;
        while (root->_parent) root = root->_parent;
        root->_animatedMoved = true;
    }
    _parent->changed();
    _parent->rearrange();
    Ref<Node> self = shared_from_this();
    std::erase(_parent->_children, self);
    _parent->insertByZOrder(std::move(self));
}

Ref<Node> Node::detach() {
    Ref<Node> self = shared_from_this();
    if (!_parent) return self;
    // From the back, where `removeAllChildren` takes them.
    _parent->addAnimatedBelow(-_animatedBelow);
    _parent->addArrangersBelow(-_arrangersBelow);
    _parent->changed();
    _parent->rearrange();
    auto& siblings = std::exchange(_parent, nullptr)->_children;
    siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), self).base()));
    if (_inScene) leaveScene();
    // Taken out of a removed tree, it is no longer freed with it: its stopped actions, which may hold it, go now.
    if (isRemoved()) dropActionsOfTree();
    return self;
}

void Node::removeFromParent() {
    // Below a removed node, the tree stays whole until it is freed.
    if (isRemoved()) return;
    Ref<Node> removed = detach();
    Callbacks farewells;
    const std::size_t nodes = dispose(&farewells);
    use<Director>().freeLater(std::move(removed), nodes);
    for (const auto& farewell : farewells) guarded(farewell);
}

void Node::removeAllChildren() {
    const std::vector<Ref<Node>> children = _children;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->_parent == this) (*child)->removeFromParent();
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* child = tagged(tag)) child->removeFromParent();
}

void Node::onRemoved(std::function<void()> callback) {
    if (!isRemoved()) _onRemoved.push_back(std::move(callback));
}

void Node::enterScene() {
    _inScene = true;
    registerForTouches();
    for (const Ref<Node>& child : _children) child->enterScene();
}

void Node::leaveScene() {
    _inScene = false;
    for (const Ref<Node>& child : _children) child->leaveScene();
}

std::size_t Node::dispose(Callbacks* farewells) {
    _lifetime.end();
    _inScene = false;
    // Stopped, they are let go of as the Director frees the node: they are most of what leaving a screen frees.
    stopAllActions();
    _touchHandler.reset();
    if (farewells) {
        std::ranges::move(_onRemoved, std::back_inserter(*farewells));
        // It may be the very object whose method is removing the node.
        if (_userData.has_value()) releaseLater(std::make_shared<std::any>(std::move(_userData)));
    }
    _onRemoved.clear();
    _userData.reset();
    dropCallbacks();
    std::size_t nodes = 1;
    for (const Ref<Node>& child : std::vector(_children)) nodes += child->dispose(farewells);
    return nodes;
}

void Node::dropActions() {
    const bool animated = animatesItself();
    _actions.clear();
    recountAnimated(animated);
}

void Node::dropActionsOfTree() {
    dropActions();
    for (const Ref<Node>& child : _children) child->dropActionsOfTree();
}

bool Node::isInside(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->isInside(ancestor));
}

Node* Node::tagged(int tag) const {
    const auto found = std::ranges::find(_children, tag, &Node::_tag);
    return tag == kNoTag || found == _children.end() ? nullptr : found->get();
}

Node* Node::search(std::string_view name) {
    if (_name == name) return this;
    for (const Ref<Node>& child : _children) {
        if (Node* found = child->search(name)) return found;
    }
    return nullptr;
}

Node& Node::require(std::string_view name) {
    Node* found = search(name);
    if (!found) throw Error(fmt::format("there is no node \"{}\" in \"{}\"", name, _name));
    return *found;
}

void Node::throwWrongKind(const std::type_info& wanted) const {
    throw Error(
        fmt::format("the node \"{}\" is a {}, not a {}", _name, readableName(typeid(*this)), readableName(wanted)));
}

void Node::centreInParent() {
    if (_parent) setPosition(_position + _parent->_size.centre() - boundingBox().centre());
}

void Node::setScale(float x, float y) {
    changeTo(_scaleX, x);
    changeTo(_scaleY, y);
}

Transform Node::transformToParent() const { return transformAtScale(_scaleX, _scaleY); }

Transform Node::transformAtScale(float scaleX, float scaleY) const {
    Transform transform{.a = scaleX, .d = scaleY};
    if (_rotation != 0) {
        const float radians = _rotation * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        transform = {cosine * scaleX, -sine * scaleX, sine * scaleY, cosine * scaleY};
    }
    const Point pivot{_anchor.x * _size.width, _anchor.y * _size.height};
    const Point origin = (_ignoresAnchor ? _position + pivot : _position) - transform.apply(pivot);
    transform.tx = origin.x;
    transform.ty = origin.y;
    return transform;
}

Transform Node::transformToWorld() const {
    return _parent ? _parent->transformToWorld() * transformToParent() : transformToParent();
}

bool Node::containsWorldPoint(Point world) const {
    const Rect box = Rect::of(_size);
    return !box.empty() && box.contains(toLocal(world));
}

bool Node::isShown() const { return _inScene && _visible && (!_parent || _parent->isShown()); }

void Node::setOpacity(int opacity) { changeTo(_tint.a, static_cast<std::uint8_t>(std::clamp(opacity, 0, 255))); }

void Node::run(const Action& action, int tag) {
    if (isRemoved()) return;
    std::unique_ptr<ActionRun> run = action.start();
    // The frame that shows the node may come before the first step, as when another action's callback builds a screen:
    // it shows what the action sets at its time 0 all the same.
    run->pose(*this);
    const bool animated = animatesItself();
    _actions.push_back(std::make_shared<RunningAction>(RunningAction{std::move(run), tag}));
    recountAnimated(animated);
}

void Node::stopAction(int tag) {
    for (const auto& action : _actions) action->stopped |= action->tag == tag;
}

void Node::stopAllActions() {
    for (const auto& action : _actions) action->stopped = true;
}

bool Node::isRunningAction(int tag) const {
    return std::ranges::any_of(_actions, [tag](const auto& action) { return !action->stopped && action->tag == tag; });
}

bool Node::hasActions() const {
    return std::ranges::any_of(_actions, [](const auto& action) { return !action->stopped; });
}

void Node::wantUpdates() {
    const bool animated = animatesItself();
    _wantsUpdates = true;
    recountAnimated(animated);
}

void Node::recountAnimated(bool animatedBefore) {
    if (animatesItself() != animatedBefore) addAnimatedBelow(animatedBefore ? -1 : 1);
}

void Node::addAnimatedBelow(int count) {
    if (count == 0) return;
    Node* node = this;
    for (; node->_parent; node = node->_parent) node->_animatedBelow += count;
    node->_animatedBelow += count;
    node->_animatedMoved = true;
}

void Node::arrangesChildren() {
    if (!std::exchange(_arranges, true)) addArrangersBelow(1);
}

void Node::addArrangersBelow(int count) {
    if (count == 0) return;
    for (Node* node = this; node; node = node->_parent) node->_arrangersBelow += count;
}

void Node::collectAnimated(std::vector<Node*>& nodes) {
    if (_animatedBelow == 0) return;
    if (animatesItself()) nodes.push_back(this);
    for (const Ref<Node>& child : _children) {
        if (child->_animatedBelow != 0) child->collectAnimated(nodes);
    }
}

void Node::stepActions(float seconds) {
    // By index, and only up to the present end: callbacks start actions, which begin on the next frame, and a removal
    // empties the list. Each is held while it runs, as that would free it.
    for (std::size_t i = 0, count = _actions.size(); i < std::min(count, _actions.size()); ++i) {
        const std::shared_ptr<RunningAction> action = _actions[i];
        if (action->stopped) continue;
        const float step = std::exchange(action->begun, true) ? seconds : 0;
        bool goesOn = false;
        guarded([&] { goesOn = !action->run->advance(*this, step, action->stopped); });
        action->stopped |= !goesOn;
    }
    const bool animated = animatesItself();
    std::erase_if(_actions, [](const auto& action) { return action->stopped; });
    recountAnimated(animated);
}

void Node::setTouchHandler(TouchHandler handler) {
    if (isRemoved()) return;
    _touchEnabled = true;
    _touchPriority = handler.priority;
    _touchHandler = std::make_shared<const TouchHandler>(std::move(handler));
    registerForTouches();
}

void Node::swallowTouches(int priority) { setTouchHandler({.priority = priority}); }

void Node::onTap(int priority, std::function<void()> callback) {
    setTouchHandler({.priority = priority, .ended = [this, callback = std::move(callback)](const Touch& touch) {
                         if (containsWorldPoint(touch.location)) callback();
                     }});
}

void Node::setTouchEnabled(bool enabled) {
    if (!std::exchange(_touchEnabled, enabled) && enabled) registerForTouches();
}

void Node::setTouchPriority(int priority) {
    if (std::exchange(_touchPriority, priority) != priority) registerForTouches();
}

void Node::setTreeTouchPriority(int priority) {
    _touchPriority = priority;
    registerForTouches();
    for (const Ref<Node>& child : _children) child->setTreeTouchPriority(priority);
}

void Node::registerForTouches() {
    if (_inScene && _touchHandler) _touchSerial = use<TouchDispatcher>().nextSerial();
}

void Node::arrangeTree() {
    if (!_visible || _arrangersBelow == 0) return;
    for (const Ref<Node>& child : _children) {
        if (child->_arrangersBelow != 0) child->arrangeTree();
    }
    // What it sets as it arranges is its own doing, and the same again on a frame with nothing new.
    if (_arranges && _arrangeWanted) {
        arrange();
        _arrangeWanted = false;
    }
}

void Node::changed() {
    // A parent that arranges its children places them by their boxes and visibility, which every setter marks here.
    if (_parent) _parent->_arrangeWanted = true;
    for (const Node* node = this; node && node->_asDrawn; node = node->_parent) node->_asDrawn = false;
}

void Node::drawTree(const Drawing& inherited) const {
    if (_children.empty()) {
        drawTreeAfresh(inherited);
        _asDrawn = true;
        return;
    }
    if (!keepsItsDrawing()) {
        _asDrawn = false;
        return drawTreeAfresh(inherited);
    }
    if (drawAsBefore(inherited)) return;
    _asDrawn = false;  // Until it is drawn to the end: a step that throws leaves nothing kept.
    const StepsMark mark = inherited.canvas.markSteps();
    drawTreeAfresh(inherited);
    const std::optional<KeptSteps> steps = inherited.canvas.keepSteps(mark);
    if (steps) keepDrawing(inherited, *steps);
}

bool Node::drawAsBefore(const Drawing& inherited) const {
    if (!_asDrawn || !_kept) return false;
    KeptDrawing& kept = *_kept;
    const bool same = kept.transform == inherited.transform && kept.visible == inherited.visible &&
                      kept.clip == inherited.clip && kept.paint == inherited.paint;
    return same && inherited.canvas.layAgain(kept.steps);
}

void Node::keepDrawing(const Drawing& inherited, const KeptSteps& steps) const {
    if (!_kept) _kept = std::make_unique<KeptDrawing>();
    *_kept = {inherited.transform, inherited.visible, inherited.clip, inherited.paint, steps};
    _asDrawn = true;
}

void Node::drawTreeAfresh(const Drawing& inherited) const {
    if (!_visible || _tint.a == 0) {
        // About to show, as a layer that a timeline reveals or a fade brings in: its pictures are made off the frame,
        // so that the frame that shows it need not stall on them.
        if (hasActions()) drawTreeAhead(inherited);
        return;
    }
    Drawing drawing = inherited;
    drawing.transform = inherited.transform * transformToParent();
    drawing.paint.tint = inherited.paint.tint * _tint;
    drawing.paint.grey |= _grey;
    if (_drawnWhole && isRunningAction(_drawnWhole->actionTag)) {
        Drawing whole = drawing;
        whole.transform = inherited.transform * transformAtScale(_drawnWhole->scale.x, _drawnWhole->scale.y);
        // Zoomed, as a popup that pops in, its parts would each be rasterised at their sizes on the zoom's first frame,
        // for that frame alone: its picture at rest is painted from pictures at hand, and stretched from then on.
        if (scaleX() != _drawnWhole->scale.x || scaleY() != _drawnWhole->scale.y) drawing.canvas.wantAsOne(this);
        const bool drawn =
            drawing.canvas.drawAsOne(this, whole.transform, drawing.transform, [&] { drawOwnTree(whole, inherited); });
        if (drawn) return;
    }
    drawOwnTree(drawing, inherited);
}

void Node::drawTreeAhead(const Drawing& inherited) const {
    Drawing drawing = inherited;
    drawing.transform = inherited.transform * transformToParent();
    drawing.paint.tint = Color{};  // Only what decides the pictures counts, and a hidden node has no opacity.
    drawing.paint.grey |= _grey;
    if (_size == Size{} || drawing.nearlyShows(Rect::of(_size))) drawAhead(drawing);
    for (const Ref<Node>& child : _children) {
        if (child->_visible || child->hasActions()) child->drawTreeAhead(drawing);
    }
}

void Node::drawOwnTree(Drawing& drawing, const Drawing& inherited) const {
    adjust(drawing);

    const bool onScreen = drawing.shows(Rect::of(_size));
    if (_clips) {
        if (!onScreen) return;
        drawing.clipTo(Rect::of(_size));
    }
    auto child = _children.begin();
    for (; child != _children.end() && (*child)->_zOrder < 0; ++child) (*child)->drawTree(drawing);
    // A node without a size, such as an emitter, draws where it likes.
    if (onScreen || _size == Size{}) {
        draw(drawing);
    } else if (drawing.nearlyShows(Rect::of(_size))) {
        drawAhead(drawing);
    }
    for (; child != _children.end(); ++child) (*child)->drawTree(drawing);
    if (_clips) drawing.canvas.setClip(inherited.clip);
}

}  // namespace velmora
