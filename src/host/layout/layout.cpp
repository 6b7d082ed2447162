#include "host/layout/layout.h"

#include <fmt/core.h>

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
    LayoutBuilder(std::string_view path, const Listeners& listeners) : _listeners(listeners) { _layout._path = path; }

    Layout build(const Element& root, Size room) {
        _layout._root = buildNode(root, room);
        return std::move(_layout);
    }

private:
    Ref<Node> buildNode(const Element& element, Size room) {
        Attributes in(element);
        Ref<Node> node = makeElement(in, room, _listeners);
        in.requireAllRead();
        if (!node->name().empty()) _layout._outlets.emplace(node->name(), node);

        auto* view = dynamic_cast<ScrollView*>(node.get());
        auto* stack = dynamic_cast<Stack*>(node.get());
        Node& holder = view ? view->container() : *node;
        // A stack that fits its children has no length of its own for them to take a share of.
        const Size inner = stack ? Size{holder.size().width > 0 ? holder.size().width : room.width,
                                        holder.size().height > 0 ? holder.size().height : room.height}
                                 : holder.size();
        for (const Element& child : element.children) {
            if (child.kind == "anim") {
                addAnimation(*node, child);
            } else {
                holder.addChild(buildNode(child, inner));
            }
        }
        if (stack) stack->arrangeNow();
        if (view) finishScrollView(*view, element);
        return node;
    }

    static void finishScrollView(ScrollView& view, const Element& element) {
        const auto& content = view.container().children();
        if (content.size() == 1 && !element.find("content-w") && !element.find("content-h")) {
            view.fitContent(*content.front());
        }
        view.scrollToTop();
    }

    void addAnimation(Node& node, const Element& element) {
        Attributes in(element);
        Action action = readAnimation(element);
        if (in.flag("loop").value_or(false)) action = act::forever(action);
        if (const auto timeline = in.text("timeline")) {
            _layout._tracks.push_back({*timeline, node, action});
        } else {
            node.run(action);
        }
        in.requireAllRead();
    }

    const Listeners& _listeners;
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
    std::erase_if(tracks, [](const Track* track) { return !track->node; });
    for (const Track* track : tracks) track->node->stopAction(kTimelineTag);
    for (const Track* track : tracks) track->node->run(track->action, kTimelineTag);
}

Layout loadLayout(std::string_view path, const Listeners& listeners, std::optional<Size> room) {
    return LayoutBuilder(path, listeners).build(use<LayoutFiles>().layout(path), room ? *room : winSize());
}

Ref<Node> makeThemedNode(std::string_view element, std::string_view style) {
    return LayoutBuilder(element, {}).build(use<LayoutFiles>().themed(element, style), {}).root();
}

}  // namespace velmora
