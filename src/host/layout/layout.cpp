/*
 * Builds nodes from an expanded element tree and serves the finished `Layout`. A `LayoutBuilder`
 * walks the tree depth first: it makes a node, notes its name as an outlet, adds the children,
 * then arranges or fits them. Animations run at once or are kept as tracks for `play`; parts
 * marked for later are kept with the room that they would have had. `buildLater` runs another
 * builder on such a part and merges the result into the first layout.
 */
#include "host/layout/layout.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "base/error.h"
#include "base/scope.h"
#include "host/director.h"
#include "host/layout/animation.h"
#include "host/layout/elements.h"
#include "host/scene/button.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "host/scene/text_field.h"

namespace velmora {
namespace {

/// The action tag of a timeline's animations, far from any that the game's code uses.
constexpr int kTimelineTag = -7000;

}  // namespace

/// Turns one expanded element tree into nodes, and notes its outlets and timelines.
class LayoutBuilder {
public:
    /// Without listeners, the nodes are built for their pictures alone.
    LayoutBuilder(std::string_view path, const Listeners* listeners) : _listeners(listeners) {
        _layout._path = path;
        _layout._forPictures = !listeners;
    }

    /// Builds the root of `tree`. The parts that wait to be built later point into the tree, and share it.
    Layout build(std::shared_ptr<const Element> tree, Size room, bool keptForLater = false) {
        // Set before the walk, because `keepForLater` shares ownership through it. The layout is
        // moved out at the end, so one builder serves one build.
        _tree = std::move(tree);
        _layout._root = buildNode(*_tree, room, keptForLater);
        return std::move(_layout);
    }

private:
    Ref<Node> buildNode(const Element& element, Size room, bool keptForLater = false) {
        Attributes in(element);
        if (keptForLater) in.text("later");  // The shared tree still marks the part that waited.
        Ref<Node> node = makeElement(in, room, _listeners);
        // Comes after `makeElement`, when the makers have read what they take, so a misspelt
        // attribute fails here.
        in.requireAllRead();
        // `emplace` keeps the first node of a name; a parent is noted before its children, so the
        // outer one wins.
        if (!node->name().empty()) _layout._outlets.emplace(node->name(), node);

        auto* view = dynamic_cast<ScrollView*>(node.get());
        auto* stack = dynamic_cast<Stack*>(node.get());
        // A scroll view's children go into its container, and take their shares of that. In a
        // stack without a width, in a room 640 wide, a child's "50%" comes to 320.
        Node& holder = view ? view->container() : *node;
        // A stack that fits its children has no length of its own for them to take a share of.
        const Size inner = stack ? Size{holder.size().width > 0 ? holder.size().width : room.width,
                                        holder.size().height > 0 ? holder.size().height : room.height}
                                 : holder.size();
        for (const Element& child : element.children) {
            if (child.kind == "anim") {
                addAnimation(*node, child);
            } else if (isBuiltLater(child)) {
                // A row would place its children without it, and again once it came.
                if (stack) child.fail("a row, column or grid cannot hold a node built later");
                keepForLater(child, inner);
            } else {
                holder.addChild(buildNode(child, inner));
            }
        }
        // Both steps wait for the children: the stack places them, and the scroll view may take
        // its content size from one.
        if (stack) stack->arrangeNow();
        if (view) finishScrollView(*view, element);
        return node;
    }

    static bool isBuiltLater(const Element& element) {
        const std::string* later = element.find("later");
        return later && *later == "true";
    }

    void keepForLater(const Element& element, Size room) {
        const std::string* name = element.find("name");
        if (!name || name->empty()) element.fail("a node built later needs a name");
        // The pointer aliases the tree: it points at this element but keeps the whole tree alive.
        // A second part of the same name replaces the first.
        _layout._later.insert_or_assign(*name, Layout::Later{std::shared_ptr<const Element>(_tree, &element), room});
    }

    static void finishScrollView(ScrollView& view, const Element& element) {
        const auto& content = view.container().children();
        // A content size given in the file wins over the child's, and several children are not
        // fitted to.
        if (content.size() == 1 && !element.find("content-w") && !element.find("content-h")) {
            view.fitContent(*content.front());
        }
        view.scrollToTop();
    }

    void addAnimation(Node& node, const Element& element) {
        Attributes in(element);
        // `readAnimation` gets the element and not `in`, which is asked for `loop` and `timeline`
        // alone; another attribute on the `anim` itself is therefore an Error.
        Action action = readAnimation(element);
        if (in.flag("loop").value_or(false)) action = act::forever(action);
        if (const auto timeline = in.text("timeline")) {
            _layout._tracks.push_back({*timeline, node, action});
        } else {
            node.run(action);
        }
        in.requireAllRead();
    }

    const Listeners* _listeners;
    std::shared_ptr<const Element> _tree;
    Layout _layout;
};

Node* Layout::lookUp(std::string_view outlet) const {
    const auto found = _outlets.find(outlet);
    return found == _outlets.end() ? nullptr : found->second.get();
}

Node& Layout::require(std::string_view outlet) const {
    Node* node = lookUp(outlet);
    if (!node) throw Error(fmt::format("the layout \"{}\" has no outlet \"{}\"", _path, outlet));
    return *node;
}

// Replaces an outlet of that name, unlike the builder's `emplace`, and shares ownership, so the
// node must already be held by a `Ref`.
void Layout::set(std::string_view outlet, Node& node) { _outlets[std::string(outlet)] = node.shared_from_this(); }

void Layout::setText(std::string_view outlet, std::string_view text) const {
    Node& node = require(outlet);
    if (auto* button = dynamic_cast<Button*>(&node)) return button->setTitle(text);
    if (auto* field = dynamic_cast<TextField*>(&node)) return field->setText(text);
    node.as<Label>().setText(text);
}

void Layout::play(std::string_view timeline) const {
    std::vector<const Track*> tracks;
    for (const Track& track : _tracks) {
        if (track.timeline == timeline) tracks.push_back(&track);
    }
    if (tracks.empty()) throw Error(fmt::format("the layout \"{}\" has no timeline \"{}\"", _path, timeline));
    // Nodes that are gone are passed over; an Error is raised just for a name that no track has.
    std::erase_if(tracks, [](const Track* track) { return !track->node; });
    // All are stopped before the first starts, because two tracks may share a node and have the
    // same tag: in a single loop, the second would stop the action that the first had just
    // started. For the same reason, playing one timeline stops another on the same nodes.
    for (const Track* track : tracks) track->node->stopAction(kTimelineTag);
    for (const Track* track : tracks) track->node->run(track->action, kTimelineTag);
}

Ref<Node> Layout::buildLater(std::string_view outlet, const Listeners& listeners) {
    const auto waiting = _later.find(outlet);
    if (waiting == _later.end()) {
        // A part built before is found here, because `keepForLater` insists on a name and the
        // build made it an outlet.
        if (const auto built = _outlets.find(outlet); built != _outlets.end()) return built->second;
        throw Error(fmt::format("the layout \"{}\" builds nothing later as \"{}\"", _path, outlet));
    }
    const Later later = std::move(waiting->second);
    _later.erase(waiting);
    Layout part = LayoutBuilder(_path, _forPictures ? nullptr : &listeners).build(later.element, later.room, true);
    _outlets.merge(part._outlets);
    std::move(part._tracks.begin(), part._tracks.end(), std::back_inserter(_tracks));
    // The part may hold parts of its own to build later; from here on they are asked of this
    // layout.
    _later.merge(part._later);
    return part._root;
}

Layout loadLayout(std::string_view path, const Listeners& listeners, std::optional<Size> room) {
    return LayoutBuilder(path, &listeners).build(use<LayoutFiles>().layout(path), room ? *room : winSize());
}

Layout loadForPictures(std::string_view path, std::optional<Size> room) {
    return LayoutBuilder(path, nullptr).build(use<LayoutFiles>().layout(path), room ? *room : winSize());
}

Ref<Node> buildForPictures(std::string_view path) { return loadForPictures(path).root(); }

Ref<Node> makeThemedNode(std::string_view element, std::string_view style) {
    // An empty list and not null, which would build for pictures alone and put a plain node in
    // place of an emitter. It must outlive the builder, which keeps its address.
    const Listeners none;
    return LayoutBuilder(element, &none).build(use<LayoutFiles>().themed(element, style), {}).root();
}

}  // namespace velmora
