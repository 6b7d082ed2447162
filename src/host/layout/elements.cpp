/*
 * Turns one markup element into one scene node. `makeElement` resolves lengths and anchor against
 * the parent's room and packs them in an `Order`, `makeOfKind` picks the maker for the kind, and
 * `applyCommon` then sets what the kinds share. The makers read through one `Attributes`, which
 * notes what was asked for, so that the caller can fail on attributes nobody read; a maker
 * therefore reads what its kind takes even where the value goes unused. Children, animations and
 * outlets are left to the caller.
 */
#include "host/layout/elements.h"

#include <fmt/core.h>

#include "base/log.h"
#include "base/scope.h"
#include "host/gfx/art.h"
#include "host/native/localization.h"
#include "host/scene/button.h"
#include "host/scene/color_layer.h"
#include "host/scene/particles.h"
#include "host/scene/progress_bar.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "host/scene/text_field.h"

namespace velmora {
namespace {

/// What every kind of element is made from.
struct Order {
    Attributes& in;
    Size room;
    // Empty when the file gives no `w`, so that a maker chooses the fallback; `sizeOr` fills the
    // two sides independently.
    std::optional<float> width;
    std::optional<float> height;
    Point anchor;
    /// Null while the nodes are built only for the pictures that they show: the buttons then call nothing.
    const Listeners* listeners;

    Size sizeOr(Size fallback) const { return {width.value_or(fallback.width), height.value_or(fallback.height)}; }
};

// Both are read before one is chosen, so an element with both still passes the check for unread
// attributes. `key` wins over `text`.
std::string readText(Attributes& in) {
    const auto literal = in.text("text");
    const auto key = in.text("key");
    return key ? use<Localization>().getValueByKey(*key) : literal.value_or("");
}

// An absent frame gives an empty name and is accepted; a name that `Art` does not find is an Error
// at the element.
std::string readFrame(Attributes& in, std::string_view attribute = "frame") {
    std::string name = in.text(attribute).value_or("");
    if (!name.empty() && !use<Art>().find(name)) in.element().fail(fmt::format("there is no frame \"{}\"", name));
    return name;
}

// Attributes override the given style field by field, so a button's title keeps its own style
// where the file is silent.
TextStyle readTextStyle(Attributes& in, TextStyle style) {
    style.size = in.number("size").value_or(style.size);
    style.bold = in.flag("bold").value_or(style.bold);
    style.outline = in.number("outline").value_or(style.outline);
    style.outlineColor = in.color("outline-color").value_or(style.outlineColor);
    return style;
}

void dressSprite(Sprite& sprite, const Order& order) {
    Attributes& in = order.in;
    // With one side given, the other stays as the sprite has it; with neither, the size is not
    // touched.
    if (order.width || order.height) sprite.setSize(order.sizeOr(sprite.size()));
    if (auto fit =
            in.choice<Fit>("fit", {{"contain", Fit::contain}, {"cover", Fit::cover}, {"stretch", Fit::stretch}})) {
        sprite.setFit(*fit);
    }
    if (const auto across = in.choice<bool>("flip", {{"x", true}, {"y", false}})) {
        sprite.setFlipX(*across);
        sprite.setFlipY(!*across);
    }
    sprite.setAdditive(in.flag("additive").value_or(false));
}

Ref<Node> makeLayer(const Order& order) { return makeNode<Node>(order.sizeOr(order.room)); }

Ref<Node> makeColor(const Order& order) {
    // Black is the start; the element's `color` comes later, in `applyCommon`, which otherwise
    // keeps what is there.
    auto layer = makeNode<ColorLayer>(Color{0, 0, 0}, order.sizeOr(order.room));
    if (const auto bottom = order.in.color("color2")) layer->setGradient(layer->color(), *bottom);
    return layer;
}

Ref<Node> makeSprite(const Order& order) {
    auto sprite = makeNode<Sprite>(readFrame(order.in));
    dressSprite(*sprite, order);
    return sprite;
}

Ref<Node> makeProgress(const Order& order) {
    using enum ProgressBar::Direction;
    const auto direction = order.in.choice<ProgressBar::Direction>(
        "direction", {{"right", right}, {"left", left}, {"up", up}, {"down", down}, {"radial", radial}});
    auto bar = makeNode<ProgressBar>(readFrame(order.in), direction.value_or(right));
    dressSprite(*bar, order);
    bar->setPercentage(order.in.number("value").value_or(0));
    return bar;
}

Ref<Node> makeLabel(const Order& order) {
    Attributes& in = order.in;
    const auto across =
        in.choice<HAlign>("align", {{"left", HAlign::left}, {"centre", HAlign::centre}, {"right", HAlign::right}});
    const auto down =
        in.choice<VAlign>("valign", {{"top", VAlign::top}, {"centre", VAlign::centre}, {"bottom", VAlign::bottom}});
    // Without `align`, the text leans towards the anchored side: anchor x 0 gives left, 1 gives
    // right, and another value, such as 0.25, centre.
    const HAlign byAnchor = order.anchor.x == 0 ? HAlign::left : order.anchor.x == 1 ? HAlign::right : HAlign::centre;

    // Given all at once, the label is shaped once, with its text, rather than again for each setter.
    const Label::Setup setup{.style = readTextStyle(in, {}),
                             .across = across.value_or(byAnchor),
                             .down = down.value_or(VAlign::centre),
                             .box = order.sizeOr({}),
                             .wraps = in.flag("wrap").value_or(false),
                             .maxWidth = in.length("max-w", order.room.width).value_or(0)};
    return makeNode<Label>(readText(in), setup);
}

void bindListener(Button& button, const Order& order) {
    // Read before the check for listeners, so that `on` counts as read in a build for pictures
    // too.
    const auto name = order.in.text("on");
    if (!name || !order.listeners) return;
    if (const auto listener = order.listeners->find(*name); listener != order.listeners->end()) {
        button.on(ButtonEvent::upInside, listener->second);
    } else {
        // A missing listener is a warning and not an Error, so the layout still loads.
        use<Log>().warn(fmt::format("{}: no listener \"{}\" was given", order.in.element().source, *name));
    }
}

Ref<Node> makeButton(const Order& order) {
    using enum ButtonState;
    Attributes& in = order.in;
    auto button = makeNode<Button>(readFrame(in));
    button->setFrame(readFrame(in, "pressed"), pressed);
    button->setFrame(readFrame(in, "disabled"), disabled);
    // After the frames, as `sizeOr` falls back on the size that the button has by then.
    if (order.width || order.height) button->setSize(order.sizeOr(button->size()));

    button->titleLabel().setStyle(readTextStyle(in, button->titleLabel().style()));
    button->setTitleOffset({in.number("title-x").value_or(0), in.number("title-y").value_or(0)});
    for (const auto& [name, state] :
         {std::pair{"title-color", normal}, {"pressed-color", pressed}, {"disabled-color", disabled}}) {
        // Without its attribute a state keeps the colour that the button gave it.
        if (const auto color = in.color(name)) button->setTitleColor(*color, state);
    }
    button->setTitle(readText(in));
    button->setEnabled(in.flag("enabled").value_or(true));
    button->setTouchSound(in.text("sound").value_or(""));
    button->setZoomsOnPress(in.flag("zoom").value_or(true));
    button->setTakesBackKey(in.flag("back-key").value_or(false));
    bindListener(*button, order);
    return button;
}

Ref<Node> makeField(const Order& order) {
    constexpr Size kUsualSize{360, 52};
    Attributes& in = order.in;
    auto field = makeNode<TextField>(readFrame(in), order.sizeOr(kUsualSize));
    field->setPlaceholder(readText(in));
    field->setFontSize(in.number("size").value_or(TextStyle{}.size));
    field->setTextColor(in.color("title-color").value_or(Color{}));
    // A negative length becomes 0 before the cast, which would turn -1 into the largest
    // `std::size_t`.
    field->setMaxLength(static_cast<std::size_t>(std::max(0, in.integer("max-length").value_or(0))));
    field->setMasked(in.flag("masked").value_or(false));
    return field;
}

Ref<Node> makeScroll(const Order& order) {
    using enum ScrollView::Direction;
    Attributes& in = order.in;
    const Size size = order.sizeOr(order.room);
    const auto direction = in.choice<ScrollView::Direction>(
        "direction", {{"vertical", vertical}, {"horizontal", horizontal}, {"both", both}});
    auto view = makeNode<ScrollView>(size, direction.value_or(vertical));
    view->setBounces(in.flag("bounce").value_or(true));
    // Shares are of the view's own size, not the parent's: in a view 300 wide, a `content-w` of
    // "200%" gives 600. Without these the content is as large as the view, until the layout
    // builder fits it to a single child.
    view->setContentSize({in.length("content-w", size.width).value_or(size.width),
                          in.length("content-h", size.height).value_or(size.height)});
    return view;
}

Ref<Node> makeStack(const Order& order) {
    Attributes& in = order.in;
    const std::string& kind = in.element().kind;
    // `columns` is read for a grid alone, so on a row or column it stays unread and is reported. A
    // grid has 2 by default, and a count below `kColumn` is raised to it.
    const int columns = kind == "row"      ? Stack::kRow
                        : kind == "column" ? Stack::kColumn
                                           : std::max(Stack::kColumn, in.integer("columns").value_or(2));
    auto stack = makeNode<Stack>(columns, in.pair("gap").value_or(Point{}));
    stack->setSize(order.sizeOr({}));
    stack->setAlignment(in.place("align").value_or(kCentreAnchor));
    return stack;
}

Ref<Node> makeParticles(const Order& order) {
    // The attributes are read before the branch on listeners, so that a build for pictures accepts
    // the same ones as a full build.
    Attributes& in = order.in;
    ParticleStyle style{.frame = in.text("frame").value_or("particle_dot.png"), .duration = in.number("duration")};
    for (const auto& [name, value] : {std::pair{"rate", &style.rate},
                                      {"life", &style.life},
                                      {"speed", &style.speed},
                                      {"angle", &style.angle},
                                      {"spread", &style.spread},
                                      {"start-size", &style.startSize},
                                      {"end-size", &style.endSize}}) {
        *value = in.number(name).value_or(*value);
    }
    style.burst = in.integer("burst").value_or(0);
    style.gravity = in.pair("gravity").value_or(Point{});
    style.additive = in.flag("additive").value_or(style.additive);
    const bool removes = in.flag("remove").value_or(false);
    if (!order.listeners) {
        // Built only for the pictures, an emitter would take the seed of the next one that shows, and so change it.
        auto stand = makeNode<Node>();
        stand->setSize(order.sizeOr({}));
        return stand;
    }
    auto particles = makeNode<Particles>(std::move(style));
    particles->setSize(order.sizeOr({}));
    particles->setRemovesWhenDone(removes);
    return particles;
}

Ref<Node> makeOfKind(const Order& order) {
    constexpr std::pair<std::string_view, Ref<Node> (*)(const Order&)> kMakers[] = {
        {"layout", makeLayer},       {"layer", makeLayer},   {"color", makeColor},       {"sprite", makeSprite},
        {"label", makeLabel},        {"button", makeButton}, {"progress", makeProgress}, {"field", makeField},
        {"row", makeStack},          {"column", makeStack},  {"grid", makeStack},        {"scroll", makeScroll},
        {"particles", makeParticles}};
    // Pieces were replaced when the tree was expanded, so a name that matches nothing here is
    // neither a kind nor a piece. `makeStack` looks at the kind again to tell its three apart.
    for (const auto& [kind, make] : kMakers) {
        if (kind == order.in.element().kind) return make(order);
    }
    order.in.element().fail("there is no such element or piece");
}

// Opacity, colour and clipping fall back on what the node has, so a maker's choice survives; the
// others go to fixed defaults.
void applyCommon(Node& node, Attributes& in) {
    node.setName(in.text("name").value_or(""));
    node.setTag(in.integer("tag").value_or(kNoTag));
    node.setZOrder(in.integer("z").value_or(0));
    const float scale = in.number("scale").value_or(1);
    // A single axis overrides `scale`: a `scale` of 2 with a `scale-y` of 0.5 gives 2 and 0.5.
    node.setScale(in.number("scale-x").value_or(scale), in.number("scale-y").value_or(scale));
    node.setRotation(in.number("rotation").value_or(0));
    node.setOpacity(in.integer("opacity").value_or(node.opacity()));
    node.setColor(in.color("color").value_or(node.color()));
    node.setGrey(in.flag("grey").value_or(false));
    node.setVisible(in.flag("visible").value_or(true));
    node.setClips(in.flag("clip").value_or(node.clips()));
    node.setIgnoresAnchor(in.flag("ignore-anchor").value_or(false));
    node.setTouchPriority(in.integer("priority").value_or(0));
    // Must follow `setTouchPriority`, whose value it reads back.
    if (in.flag("swallow").value_or(false)) node.swallowTouches(node.touchPriority());
}

}  // namespace

// Shares refer to the parent's room: a `w` of "100%-40" in a room 640 wide gives 600. Without
// `anchor` the node is anchored at the fractions of `at`, so with `at` "1,0.5" and an `x` of -20
// in a room 800 wide, its anchor, now on its right edge, lies at 1 * 800 - 20 = 780.
Ref<Node> makeElement(Attributes& in, Size room, const Listeners* listeners) {
    // A layout's root is placed by whoever loads it, so it starts as a new node does.
    const Point at = in.place("at").value_or(in.element().kind == "layout" ? Point{} : kCentreAnchor);
    const Order order{.in = in,
                      .room = room,
                      .width = in.length("w", room.width),
                      .height = in.length("h", room.height),
                      .anchor = in.place("anchor").value_or(at),
                      .listeners = listeners};
    Ref<Node> node = makeOfKind(order);
    node->setAnchor(order.anchor);
    node->setPosition(at.x * room.width + in.length("x", room.width).value_or(0),
                      at.y * room.height + in.length("y", room.height).value_or(0));
    applyCommon(*node, in);
    return node;
}

}  // namespace velmora
