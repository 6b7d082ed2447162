// The Driver's finger and eyes.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/scene/scroll_view.h"
#include "host/scene/text_field.h"
#include "host/touch_dispatcher.h"
#include "host/ui.h"

namespace velmora {
namespace {

// Counted in frames by tapFirstReachable(), which adds one frame for each pass, so a drag made
// during a pass adds no more than a single step does.
constexpr double kPatience = 5;

/// Those with exactly the text; when there are none, those that contain it.
std::vector<Node*> shownLabelled(std::string_view text) {
    // With the labels "Buy" and "Buy all" on show, "Buy" gives the first alone, while "uy" matches
    // neither exactly and gives both, in the order of the visit.
    std::vector<Node*> exact;
    std::vector<Node*> partial;
    sight::visitShown([&](Node& node) {
        const auto* label = dynamic_cast<Label*>(&node);
        if (!label || label->text().find(text) == std::string::npos) return false;
        // A button's title stands for the button, so that a disabled one is not tapped through.
        (label->text() == text ? exact : partial)
            .push_back(dynamic_cast<Button*>(node.parent()) ? node.parent() : &node);
        return false;
    });
    return exact.empty() ? partial : exact;
}

}  // namespace

// Leaves the finger down after one frame. A release() has to follow, as drag(), hold() and
// quickTap() do.
void Driver::press(Point place) {
    // Remembered because release() takes no place: the touch ends where the finger was last put,
    // here or in drag().
    _finger = place;
    use<TouchDispatcher>().begin(place);
    step();
}

void Driver::release() {
    use<TouchDispatcher>().end(_finger);
    step();
}

void Driver::quickTap(Point place) {
    press(place);
    release();
}

void Driver::tapAt(Point place) {
    quickTap(place);
    settle();
}

void Driver::hold(Node& node, double seconds) {
    // Looked up once, before the press. The finger stays there for the whole hold, even if the
    // node moves meanwhile.
    const auto place = sight::tapPlace(node);
    if (!place) throw Error(fmt::format("the node \"{}\" cannot be reached; on show:\n{}", node.name(), dump()));
    press(*place);
    wait(seconds);
    release();
    settle();
}

void Driver::drag(Point from, Point to, double seconds) {
    press(from);
    // At least one frame, so that a duration of zero still makes a move and the division below has
    // no zero under it.
    const int frames = std::max(1, static_cast<int>(seconds / kFrameSeconds));
    for (int frame = 1; frame <= frames; ++frame) {
        // Reckoned from the start and not from the last place, so no rounding adds up. With 5
        // frames the finger stands at 1/5, 2/5 and so on, and the last move lands on `to`.
        _finger = from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames));
        use<TouchDispatcher>().move(_finger);
        step();
    }
    wait(0.2);  // The finger rests, so that the content is not flung on.
    release();
    settle();
}

// Tries the scroll views around the node from the innermost outwards and makes one drag in the
// first that can help. False means that no drag was made, so the caller has to let time pass by
// itself.
bool Driver::scrollTowards(Node& node) {
    for (Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        auto* view = dynamic_cast<ScrollView*>(ancestor);
        // Empty both for an ancestor that is no scroll view and for a view that the finger cannot
        // reach. Either is passed over.
        const auto grip = view ? sight::tapPlace(*view) : std::nullopt;
        if (!grip) continue;
        const Rect room = sight::visibleBox(*view);
        // The content follows the finger, so the pull runs from the node to the middle of the
        // visible part. A node at y 100 in a view centred on y 400 asks for 300 upwards.
        Point pull = room.centre() - node.worldBox().centre();
        // One drag covers at most the visible width and height. A node farther off comes closer
        // over several passes of tapFirstReachable().
        pull = {std::clamp(pull.x, -room.width, room.width), std::clamp(pull.y, -room.height, room.height)};
        // What a one-way view cannot scroll must not count in the length below, or a node that is
        // only off to the side would cause drags without effect.
        if (view->direction() == ScrollView::Direction::vertical) pull.x = 0;
        if (view->direction() == ScrollView::Direction::horizontal) pull.y = 0;
        if (pull.length() < 20) continue;  // Shorter, it would be a tap.
        drag(*grip, *grip + pull, 0.1);
        return true;
    }
    return false;
}

// Looks for a candidate within reach, and otherwise scrolls towards one or lets a frame pass,
// until the patience runs out. The candidates come as a function because the scene changes between
// passes, and nodes from an earlier pass may be gone.
void Driver::tapFirstReachable(const std::function<std::vector<Node*>()>& candidates, std::string_view what) {
    constexpr int kMostScrolls = 60;
    int scrolls = 0;
    for (double waited = 0; waited < kPatience; waited += kFrameSeconds) {
        const std::vector<Node*> nodes = candidates();
        if (!nodes.empty()) {
            // Mapped once for the pass and shared by its candidates, since nothing moves until one
            // is tapped.
            const TouchDispatcher::TouchMap touches = TouchDispatcher::mapTouches();
            for (const Node* node : nodes) {
                if (const auto place = sight::tapPlace(*node, touches)) return tapAt(*place);
            }
        }
        // The search ends at the first node that caused a drag, so a pass drags at most once and
        // then looks at the scene anew. Without a drag it must step, or nothing would change.
        const bool scrolled =
            scrolls++ < kMostScrolls && std::ranges::any_of(nodes, [this](Node* node) { return scrollTowards(*node); });
        if (!scrolled) step();
    }
    throw Error(fmt::format("cannot tap {}: it is {}; on show:\n{}", what,
                            candidates().empty() ? "not there" : "covered or disabled", dump()));
}

void Driver::tap(std::string_view outlet) {
    tapFirstReachable([outlet] { return sight::shownNamed(outlet); }, outlet);
}

void Driver::tapText(std::string_view text) {
    tapFirstReachable([text] { return shownLabelled(text); }, fmt::format("\"{}\"", text));
}

void Driver::tap(Node& node) {
    // The handle is tested on each pass. Once it no longer holds the node, the list is empty and
    // the error says "not there".
    tapFirstReachable([held = Handle<>(node)] { return held ? std::vector{held.get()} : std::vector<Node*>(); },
                      fmt::format("the node \"{}\"", node.name()));
}

void Driver::type(std::string_view text) {
    if (!use<Keyboard>().field()) throw Error("no text field is being edited");
    use<Keyboard>().type(text);
    step();
}

void Driver::back() {
    use<Director>().pressBackKey();
    settle();
}

bool Driver::shows(std::string_view text) const {
    bool shown = false;
    sight::visitShown([&](const Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        // Overwritten at each node, so the visit has to end at the first match, which the returned
        // value asks for. A label that is scrolled or clipped out of view does not count.
        shown = label && label->text().find(text) != std::string::npos && !sight::visibleBox(*label).empty();
        return shown;
    });
    return shown;
}

void Driver::expect(std::string_view text) const {
    if (!shows(text)) throw Error(fmt::format("expected \"{}\"; on show:\n{}", text, dump()));
}

void Driver::untilText(std::string_view text, double timeout) {
    until([&] { return shows(text); }, fmt::format("\"{}\"", text), timeout);
}

void Driver::untilShown(std::string_view outlet, double timeout) {
    until([&] { return find(outlet) != nullptr; }, outlet, timeout);
}

Node* Driver::find(std::string_view outlet) const { return sight::topmostNamed(outlet); }

Node& Driver::node(std::string_view outlet) const {
    Node* found = find(outlet);
    if (!found) throw Error(fmt::format("{} is not on show; on show:\n{}", outlet, dump()));
    return *found;
}

std::vector<Node*> Driver::findAll(std::string_view outlet) const {
    std::vector<Node*> nodes = sight::shownNamed(outlet);
    // Greater y first, then smaller x, so callers can pick rows by index. Nodes with the same
    // centre keep the order in which they were found.
    std::ranges::stable_sort(nodes, [](const Node* a, const Node* b) {
        const Point first = a->worldBox().centre();
        const Point second = b->worldBox().centre();
        return first.y != second.y ? first.y > second.y : first.x < second.x;
    });
    return nodes;
}

std::string Driver::textOf(std::string_view outlet) const {
    const auto text = sight::textOf(node(outlet));
    if (!text) throw Error(fmt::format("{} has no text", outlet));
    return *text;
}

std::string Driver::textOf(const Node& node) const {
    const auto text = sight::textOf(node);
    if (!text) throw Error(fmt::format("{} has no text", node.name()));
    return *text;
}

bool Driver::canTap(std::string_view outlet) const {
    // Looks at the present frame alone: unlike tap(), it neither waits nor scrolls.
    return std::ranges::any_of(sight::shownNamed(outlet),
                               [](const Node* node) { return sight::tapPlace(*node).has_value(); });
}

std::string Driver::dump() const {
    std::string lines;
    const TouchDispatcher::TouchMap touches = TouchDispatcher::mapTouches();
    for (const Node* node : sight::shownNodes()) {
        const std::string text = sight::textOf(*node).value_or("");
        const bool isLabel = dynamic_cast<const Label*>(node);
        const bool live = node->isTouchEnabled() && sight::tapPlace(*node, touches);
        const Rect box = sight::visibleBox(*node);
        // Keeps what has a visible part and is either tappable or a label with text. A line reads
        // like: tap  mBuyButton "Buy" at 360 120.
        if (box.empty() || !(live || (isLabel && !text.empty()))) continue;
        // Drops an unnamed title when its reachable button already shows the same text. The title
        // of a disabled button stays, as a "text" line.
        if (isLabel && node->name().empty() && dynamic_cast<const Button*>(node->parent()) &&
            sight::tapPlace(*node->parent(), touches) && sight::textOf(*node->parent()) == text) {
            continue;  // Told with its button.
        }
        lines += fmt::format("{} {} \"{}\" at {:.0f} {:.0f}\n", live ? "tap " : "text",
                             node->name().empty() ? "-" : node->name(), text, box.centre().x, box.centre().y);
    }
    return lines;
}

}  // namespace velmora
