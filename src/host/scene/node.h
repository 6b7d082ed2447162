#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "host/gfx/canvas.h"
#include "host/gfx/geometry.h"
#include "host/scene/action.h"
#include "host/scene/handle.h"
#include "host/scene/touch.h"

namespace velmora {

class Canvas;
struct Drawing;

inline constexpr int kNoTag = -1;
inline constexpr Point kCentreAnchor{0.5f, 0.5f};

/// The length of a frame in seconds.
struct FrameTime {
    /// Scaled, and 0 in a pause.
    float game = 0;
    float real = 0;
};

/// A box in the scene graph; by itself it draws nothing and serves as a layer or a group.
///
/// Its anchor, a fraction of its size, lies at its position; it scales and turns about that point. Children are placed
/// from its lower left corner and inherit its transform, tint, opacity and greying. Always make nodes with `makeNode`
/// or `add`.
class Node : public std::enable_shared_from_this<Node> {
public:
    Node() = default;
    explicit Node(Size size) : _size(size) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The tree.

    /// Children draw by z-order, then in the order added; those below 0 draw beneath the node itself.
    /// A node that has a parent moves here.
    template <class T>
    T& addChild(const Ref<T>& child) {
        adopt(child);
        return *child;
    }
    template <class T>
    T& addChild(const Ref<T>& child, int zOrder) {
        child->setZOrder(zOrder);
        return addChild(child);
    }
    template <class T>
    T& addChild(const Ref<T>& child, int zOrder, int tag) {
        child->setTag(tag);
        return addChild(child, zOrder);
    }
    /// Makes a node and adds it: `panel.add<Sprite>("star.png").setPosition(10, 20)`.
    template <class T = Node, class... Args>
    T& add(Args&&... args) {
        return addChild(makeNode<T>(std::forward<Args>(args)...));
    }

    /// Ends the node and all below it for good: actions stop, handles empty, what it owned ends and `onRemoved`
    /// callbacks run. The objects last until the end of the frame, so this is safe inside their own handlers.
    void removeFromParent();
    void removeAllChildren();
    void removeChildByTag(int tag);
    /// Takes the node out whole, to be added again later. Its actions wait meanwhile.
    Ref<Node> detach();
    bool isRemoved() const { return !_lifetime.alive(); }
    bool isInScene() const { return _inScene; }
    void onRemoved(std::function<void()> callback);
    /// For timers and observers that end when the node is removed.
    Owner owner() const { return _lifetime.owner(); }

    Node* parent() const { return _parent; }
    /// In drawing order. Copy the list before changing the tree in a loop over it.
    const std::vector<Ref<Node>>& children() const { return _children; }
    bool isInside(const Node& ancestor) const;

    /// A direct child; null when there is none of that tag and kind.
    template <class T = Node>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(tagged(tag));
    }
    /// This node or the first one below it with that name; null when there is none of that name and kind.
    template <class T = Node>
    T* findNamed(std::string_view name) {
        return dynamic_cast<T*>(search(name));
    }
    /// As `findNamed`, but a missing node is an Error with its name.
    template <class T = Node>
    T& named(std::string_view name) {
        return require(name).as<T>();
    }
    /// A node of another kind is an Error with its name.
    template <class T>
    T& as() {
        T* node = dynamic_cast<T*>(this);
        if (!node) throwWrongKind(typeid(T));
        return *node;
    }

    /// The outlet name, by which tests also find it.
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    int zOrder() const { return _zOrder; }
    void setZOrder(int zOrder);
    /// Whatever the game wants to keep with the node; dropped when it is removed.
    std::any& userData() { return _userData; }

    // Place and shape.

    Point position() const { return _position; }
    void setPosition(Point position) { changeTo(_position, position); }
    void setPosition(float x, float y) { changeTo(_position, Point{x, y}); }
    void setX(float x) { changeTo(_position.x, x); }
    void setY(float y) { changeTo(_position.y, y); }
    /// Puts the node's centre on that of its parent.
    void centreInParent();
    Point anchor() const { return _anchor; }
    void setAnchor(Point anchor) { changeTo(_anchor, anchor); }
    /// When set, the position is that of the unscaled lower left corner; the anchor is only the pivot.
    void setIgnoresAnchor(bool ignores) { changeTo(_ignoresAnchor, ignores); }
    Size size() const { return _size; }
    virtual void setSize(Size size) { changeTo(_size, size); }
    float scale() const { return _scaleX; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    void setScaleX(float x) { changeTo(_scaleX, x); }
    float rotation() const { return _rotation; }
    void setRotation(float degrees) { changeTo(_rotation, degrees); }

    Transform transformToParent() const;
    Transform transformToWorld() const;
    Point toWorld(Point local) const { return transformToWorld().apply(local); }
    Point toLocal(Point world) const { return transformToWorld().inverse().apply(world); }
    /// The node's box in its parent, and in the window.
    Rect boundingBox() const { return transformToParent().bounds(Rect::of(_size)); }
    Rect worldBox() const { return transformToWorld().bounds(Rect::of(_size)); }
    bool containsWorldPoint(Point world) const;

    // Look.

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { changeTo(_visible, visible); }
    /// In the scene, with no hidden ancestor.
    bool isShown() const;
    /// 0 to 255.
    int opacity() const { return _tint.a; }
    void setOpacity(int opacity);
    /// The tint; for a Label the colour of its letters, for a ColorLayer its fill.
    virtual Color color() const { return {_tint.r, _tint.g, _tint.b}; }
    virtual void setColor(Color color) { changeTo(_tint, Color{color.r, color.g, color.b, _tint.a}); }
    bool isGrey() const { return _grey; }
    void setGrey(bool grey) { changeTo(_grey, grey); }
    /// Whether children are drawn and touched only inside the node's box.
    bool clips() const { return _clips; }
    void setClips(bool clips) { changeTo(_clips, clips); }
    /// While the action of that tag runs, the node and all below it are drawn as one picture of how they look at that
    /// scale, stretched to the present one. The picture is drawn again only when what it shows changes, so a zoom
    /// costs one copy a frame, not one for each picture at a new size.
    void drawWholeWhile(int actionTag, Point scale) {
        _drawnWhole = WholeDrawing{actionTag, scale};
        changed();
    }

    // Actions. They run on game time while the node is in the scene; the first frame after `run` is their time 0. What
    // they merely set at time 0, such as the scale that a zoom starts from, they set at once, so that no frame shows
    // the node as it was before. A hidden node that they show stays hidden until then, its pictures made meanwhile.

    void run(const Action& action, int tag = kNoTag);
    void stopAction(int tag);
    void stopAllActions();
    bool isRunningAction(int tag) const;
    bool hasActions() const;

    // Touches.

    void setTouchHandler(TouchHandler handler);
    /// Keeps every touch in its box from those served later.
    void swallowTouches(int priority);
    /// Swallows touches, and calls back for one that ends inside its box.
    void onTap(int priority, std::function<void()> callback);
    bool isTouchEnabled() const { return _touchHandler && _touchEnabled; }
    /// Whether it does more with a touch than swallow it.
    bool answersTouches() const { return isTouchEnabled() && (_touchHandler->began || _touchHandler->ended); }
    void setTouchEnabled(bool enabled);
    int touchPriority() const { return _touchPriority; }
    /// A node whose priority is 0 is served at that of its nearest ancestor that has one, be it a plain layer.
    void setTouchPriority(int priority);
    int servedPriority() const { return _touchPriority != 0 || !_parent ? _touchPriority : _parent->servedPriority(); }
    /// For this node and all below it that take touches; of those under a finger, the one drawn last is served first.
    void setTreeTouchPriority(int priority);

protected:
    virtual void draw(const Drawing& /*drawing*/) const {}
    /// In place of `draw` for a node just beyond what shows, which may come into it soon: readies its pictures off the
    /// frame, so that the frame on which it comes into sight need not wait for them.
    virtual void drawAhead(const Drawing& /*drawing*/) const {}
    /// Changes how the node and its children are drawn without moving their touch boxes.
    virtual void adjust(Drawing& /*drawing*/) const {}
    /// Called each frame, after `wantUpdates()`, while the node is in the scene.
    virtual void update(FrameTime /*time*/) {}
    void wantUpdates();
    /// Places the children; called at the end of a frame on which it or one of its children changed (`rearrange`),
    /// while the node is shown, on a node that said `arrangesChildren()` as it was made: the frame's end looks only
    /// where some are.
    virtual void arrange() {}
    void arrangesChildren();
    /// Has `arrange` called again at the frame's end. Children added, removed or reordered, and any change to a child
    /// (its size, place, shape or visibility: every setter calls `changed`), do so by themselves; a setter of what else
    /// `arrange` reads calls this.
    void rearrange() { _arrangeWanted = true; }
    /// Lets go of callbacks when the node is removed, as they may hold the node itself.
    virtual void dropCallbacks() {}
    /// Says that the node draws differently from now on. A still tree lays the steps of its last frame again, so each
    /// setter of what `draw`, `drawAhead` or `adjust` reads calls this, as the setters here do.
    void changed();
    /// Sets the field and says that the node has changed, when the value is new.
    template <class T>
    void changeTo(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }

private:
    friend class Director;
    friend class TouchDispatcher;
    friend class Stack;
    struct RunningAction;
    using Callbacks = std::vector<std::function<void()>>;

    void adopt(const Ref<Node>& child);
    void insertByZOrder(Ref<Node> child);
    void enterScene();
    void leaveScene();
    /// Answers how many nodes it ended. Their stopped actions are let go of as they are freed.
    std::size_t dispose(Callbacks* farewells);
    /// Lets go of the actions of a removed node and all below it, which they may hold.
    void dropActionsOfTree();
    void dropActions();
    bool animatesItself() const { return _wantsUpdates || !_actions.empty(); }
    /// After the node's own updates or actions may have begun or ended: the counts above it follow.
    void recountAnimated(bool animatedBefore);
    /// Adds to the count of the node and of each above it.
    void addAnimatedBelow(int count);
    void addArrangersBelow(int count);
    Node* tagged(int tag) const;
    Node* search(std::string_view name);
    Node& require(std::string_view name);
    [[noreturn]] void throwWrongKind(const std::type_info& wanted) const;
    void registerForTouches();
    void collectAnimated(std::vector<Node*>& nodes);
    void stepActions(float seconds);
    void arrangeTree();
    void drawTree(const Drawing& inherited) const;
    /// As `drawTree`, without the steps of the last frame.
    void drawTreeAfresh(const Drawing& inherited) const;
    /// Lays the steps kept from the last frame again, when they still hold.
    bool drawAsBefore(const Drawing& inherited) const;
    void keepDrawing(const Drawing& inherited, const KeptSteps& steps) const;
    /// The node and its children, with the node's own transform already in `drawing`.
    void drawOwnTree(Drawing& drawing, const Drawing& inherited) const;
    /// Readies the pictures that the tree would draw once it shows.
    void drawTreeAhead(const Drawing& inherited) const;
    Transform transformAtScale(float scaleX, float scaleY) const;

    struct WholeDrawing {
        int actionTag;
        Point scale;
    };
    /// What a node with children drew on the last frame that drew it, and what it inherited then: while neither it nor
    /// anything below it has changed since, and it inherits the same, the canvas lays those steps again.
    struct KeptDrawing {
        Transform transform;
        Rect visible;
        std::optional<Rect> clip;
        Paint paint;
        KeptSteps steps;
    };
    /// Whether the tree from here down may draw as it last drew, given what it inherits then.
    bool keepsItsDrawing() const { return _animatedBelow == 0; }

    Node* _parent = nullptr;
    std::vector<Ref<Node>> _children;
    std::string _name;
    int _tag = kNoTag;
    int _zOrder = 0;
    std::any _userData;
    Lifetime _lifetime;
    Callbacks _onRemoved;

    Point _position;
    Point _anchor;
    Size _size;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    Color _tint;
    bool _ignoresAnchor = false;
    bool _visible = true;
    bool _grey = false;
    bool _clips = false;
    std::optional<WholeDrawing> _drawnWhole;
    bool _inScene = false;
    bool _wantsUpdates = false;
    /// Whether the node is as it was when it was last drawn, its kept steps included. A change clears it here and
    /// above, up to the first node that is not so already, whose drawing this one's has not been part of since.
    mutable bool _asDrawn = false;
    mutable std::unique_ptr<KeptDrawing> _kept;

    std::vector<std::shared_ptr<RunningAction>> _actions;
    /// How many nodes of the tree from here down want updates or run actions: each frame looks only where some do.
    int _animatedBelow = 0;
    /// On a root: whether a node below it has started or stopped animating, or such a node has joined, left or moved
    /// in the tree, since the Director last collected what animates.
    bool _animatedMoved = false;
    /// How many nodes of the tree from here down arrange their children.
    int _arrangersBelow = 0;
    bool _arranges = false;
    /// Whether it, or a child, has changed since it last arranged its children: a still one is not arranged again.
    bool _arrangeWanted = true;

    std::shared_ptr<const TouchHandler> _touchHandler;
    bool _touchEnabled = true;
    int _touchPriority = 0;
    std::uint64_t _touchSerial = 0;
};

}  // namespace velmora
