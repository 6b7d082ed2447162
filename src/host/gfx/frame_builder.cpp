/*
 * Turns one catalogue entry into a Frame whose recipe has its parameters filled in, its repeats
 * unrolled and its templates followed. buildFrame starts one FrameBuilder, whose draw opens a
 * scope for the entry, settles its size, lays down the copy that "like" asks for and then adds the
 * entry's own layers on top. Drawing, layering and templates call one another recursively, so a
 * layer may hold another entry drawn in the same way. Gradients from all of these gather in one
 * SvgPaints, so they are read only after the drawing is done.
 */
#include "host/gfx/frame_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/text.h"
#include "host/gfx/frame_recipe.h"
#include "host/gfx/svg_outlines.h"
#include "host/gfx/svg_reach.h"

namespace velmora {
namespace {

// Counts entries open inside one another through "like", not nested layers: the 32nd is still
// drawn and the 33rd throws, which ends an entry that leads back to itself.
constexpr int kDeepestNesting = 32;
constexpr float kMostRepeats = 2000;
constexpr float kLargestSide = 8192;
// Attributes that the builder reads for itself. Any other name on an entry is a default, and on a
// layer with "like" it is handed to the template, so a new attribute of the builder's own belongs
// here too.
constexpr std::string_view kNotParameters[] = {"name", "like", "needs",  "size",    "insets",
                                               "box",  "view", "rotate", "flip",    "opacity",
                                               "tint", "grey", "clip",   "outline", "shadow"};
constexpr std::string_view kSvgElements[] = {"path", "rect",    "circle",         "ellipse",
                                             "line", "polygon", "polyline",       "g",
                                             "defs", "stop",    "linearGradient", "radialGradient"};
/// What other elements refer to.
constexpr std::string_view kDefinitions[] = {"defs", "linearGradient", "radialGradient"};

bool among(const auto& names, std::string_view name) { return std::ranges::find(names, name) != std::end(names); }

/// Of a <rect> that only fills; none for any other element. One with a fill-opacity of its own is left to the SVG
/// reader too, which takes the one that the paint then writes.
std::optional<PlainFill> plainFill(pugi::xml_node node, const ArtScope& scope) {
    if (std::string_view(node.name()) != "rect" || !node.first_child().empty()) return std::nullopt;
    PlainFill fill{.area = {0, 0, 0, 0}};
    bool painted = false;
    // Multiplied into the alpha of every stop at the end, since "opacity" may stand before or
    // after "fill" among the attributes.
    float opacity = 1;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        const std::string value = scope.expand(attribute.value());
        if (name == "fill") {
            auto stops = verticalStops(value);
            if (!stops) return std::nullopt;
            fill.stops = std::move(*stops);
            painted = true;
            continue;
        }
        const auto number = parseNumber(value);
        if (!number) return std::nullopt;
        const auto read = static_cast<float>(*number);
        if (name == "opacity") {
            opacity *= std::clamp(read, 0.f, 1.f);
        } else if (name == "x") {
            fill.area.x = read;
        } else if (name == "y") {
            fill.area.y = read;
        } else if (name == "width") {
            fill.area.width = read;
        } else if (name == "height") {
            fill.area.height = read;
        } else {
            // Anything else, such as rounded corners or a transform, changes the shape in ways
            // that PlainFill cannot hold, so the element stays with the SVG reader.
            return std::nullopt;
        }
    }
    if (!painted || fill.area.empty()) return std::nullopt;
    // An alpha of 255 at an opacity of 0.5 gives 127.5, which lround takes to 128.
    for (GradientStop& stop : fill.stops) stop.color.a = static_cast<std::uint8_t>(std::lround(stop.color.a * opacity));
    return fill;
}

/// An element with the scope in which its attributes are read.
struct Element {
    pugi::xml_node node;
    // Only borrowed: in a <repeat> the scope lasts for one turn, so an Element must not be kept
    // beyond the visit.
    const ArtScope& scope;

    bool has(const char* name) const { return !node.attribute(name).empty(); }
    std::string text(const char* name) const { return scope.expand(node.attribute(name).value()); }
    float number(const char* name, float absent) const {
        return has(name) ? parseFloats(text(name), ',', 1)[0] : absent;
    }

    Color color(const char* name, Color absent) const {
        if (!has(name)) return absent;
        if (const auto value = parseHexColor(text(name))) return *value;
        throw Error(fmt::format("{} \"{}\" is not a colour", name, text(name)));
    }

    // Without the attribute the whole area is meant. The corner may be negative, but the width and
    // the height must be above zero.
    Rect rect(const char* name, Size whole) const {
        if (!has(name)) return Rect::of(whole);
        const auto v = parseFloats(text(name), ',', 4);
        if (v[2] <= 0 || v[3] <= 0) throw Error(fmt::format("{} \"{}\" is empty", name, text(name)));
        return {v[0], v[1], v[2], v[3]};
    }

    Size size() const {
        const auto v = parseFloats(text("size"), 'x', 2);
        if (std::ranges::min(v) <= 0 || std::ranges::max(v) > kLargestSide) throw Error("the size is out of range");
        return {v[0], v[1]};
    }

    // One number serves all four sides, so "4" means 4,4,4,4; with a comma there must be four, in
    // the order left, top, right, bottom.
    Insets insets() const {
        const std::string value = text("insets");
        const auto v = parseFloats(value, ',', value.find(',') == std::string::npos ? 1 : 4);
        if (std::ranges::min(v) < 0) throw Error("insets cannot be negative");
        return v.size() == 1 ? Insets{v[0], v[0], v[0], v[0]} : Insets{v[0], v[1], v[2], v[3]};
    }
};

LayerEffects effectsOf(const Element& element) {
    LayerEffects effects{.shadow = element.number("shadow", 0),
                         .grey = element.text("grey") == "true",
                         .tint = element.color("tint", {})};
    // Opacity has no field of its own in LayerEffects; it is folded into the alpha of the tint.
    effects.tint.a *= std::clamp(element.number("opacity", 1), 0.f, 1.f);
    // Set only when the attribute is there, so that a clip of radius 0 stays distinct from no clip
    // at all.
    if (element.has("clip")) effects.clipRadius = element.number("clip", 0);
    if (element.has("outline")) {
        const auto parts = splitText(element.text("outline"), ',');
        const auto color = parts.size() == 2 ? parseHexColor(parts[1]) : std::nullopt;
        if (!color) throw Error("an outline is \"width,colour\"");
        effects.outline = parseFloats(parts[0], ',', 1)[0];
        effects.outlineColor = *color;
    }
    return effects;
}

/// A layer with the place and the effects that the element asks for, and nothing in it yet.
ArtLayer placedLayer(const Element& element, Size whole) {
    const Rect box = element.rect("box", whole);
    const float angle = element.number("rotate", 0) * std::numbers::pi_v<float> / 180;
    const std::string flip = element.text("flip");
    const Transform turn{std::cos(angle), std::sin(angle), -std::sin(angle),
                         std::cos(angle), box.centre().x,  box.centre().y};
    const Transform mirror{.a = flip == "x" ? -1.f : 1.f, .d = flip == "y" ? -1.f : 1.f};
    const Transform centred{.tx = -box.width / 2, .ty = -box.height / 2};
    // Read from right to left: the box's centre goes to the origin, is mirrored and turned there,
    // and then moves to its place. With the box "10,20,40,20" and flip "x", the corner (0,0)
    // becomes (-20,-10), then (20,-10), and lands at (50,20), the top right of the box.
    return {.box = box.size(), .placement = turn * mirror * centred, .effects = effectsOf(element)};
}

/// A catalogue entry, worked out.
struct Drawing {
    Size size;
    Insets insets;
    std::vector<ArtLayer> layers;
};

void fill(ArtLayer& layer, Drawing drawing, const Element& element) {
    layer.view = element.rect("view", drawing.size);
    // A view of its own, or a box of exactly the drawing's size, leaves the insets at zero, so
    // that nothing is sliced.
    if (!element.has("view") && layer.box != drawing.size) layer.insets = drawing.insets;
    layer.children = std::move(drawing.layers);
}

class FrameBuilder {
public:
    explicit FrameBuilder(const ArtCatalogue& catalogue) : _catalogue(catalogue) {}

    /// `offered` is the size that an entry without one of its own takes.
    Drawing draw(const ArtCatalogue::Match& match, ArtParameters parameters, const ArtScope& outer, Size offered) {
        return _catalogue.at(match.entry, [&] {
            if (++_depth > kDeepestNesting) throw Error("frames are made of one another without end");
            ArtScope scope(&outer, match.captures);
            for (const auto& [name, value] : parameters) scope.set(name, value);
            const Element entry{match.entry, scope};
            Drawing drawing{.size = entry.has("size") ? entry.size() : offered};
            // Set before the defaults are expanded, and once more after the copy, because
            // startAsCopy may put the original's size in place of this one.
            scope.setSize(drawing.size);
            addDefaults(match.entry, scope, parameters);

            // The parameters by now include this entry's defaults, so the original receives those
            // as well as what the caller gave.
            if (entry.has("like")) startAsCopy(drawing, entry, std::move(parameters));
            // Reached with nothing when neither the entry, its original nor the caller gives a
            // size; buildFrame offers none.
            if (Rect::of(drawing.size).empty()) throw Error("the frame has no size");
            if (entry.has("insets")) drawing.insets = entry.insets();
            scope.setSize(drawing.size);
            addLayers(entry, drawing.size, drawing.layers);
            --_depth;
            return drawing;
        });
    }

    const std::vector<std::string>& gradients() const { return _paints.definitions(); }

private:
    /// In the order written, so that a default can build on the parameters before it.
    static void addDefaults(pugi::xml_node entry, ArtScope& scope, ArtParameters& parameters) {
        for (const pugi::xml_attribute attribute : entry.attributes()) {
            if (among(kNotParameters, attribute.name()) || parameters.contains(attribute.name())) continue;
            // Goes into both: the scope for this entry's own expressions, and the parameters for
            // the entry that it copies.
            scope.set(attribute.name(), parameters[attribute.name()] = scope.expand(attribute.value()));
        }
    }

    Drawing drawLike(const Element& element, ArtParameters parameters, Size offered) {
        const auto match = _catalogue.find(element.text("like"));
        if (!match) throw Error(fmt::format("no frame \"{}\"", element.text("like")));
        return draw(*match, std::move(parameters), element.scope, offered);
    }

    void startAsCopy(Drawing& drawing, const Element& entry, ArtParameters parameters) {
        Drawing original = drawLike(entry, std::move(parameters), entry.rect("box", drawing.size).size());
        // The size must be settled before placedLayer, whose default box is the whole drawing, and
        // before the original is moved away. Insets taken over here still give way to the entry's
        // own, which draw reads afterwards.
        if (!entry.has("size")) drawing.size = original.size;
        if (!entry.has("view")) drawing.insets = original.insets;
        fill(drawing.layers.emplace_back(placedLayer(entry, drawing.size)), std::move(original), entry);
    }

    /// Visits the children of `parent`, those of a <repeat> once for each turn.
    template <class Visit>
    void forEachChild(const Element& parent, const Visit& visit) {
        for (const pugi::xml_node node : parent.node) {
            _catalogue.at(node, [&] {
                const Element child{node, parent.scope};
                // Only a <repeat> is unrolled here, so visitors never see one, however deeply it
                // is nested.
                if (std::string_view(node.name()) != "repeat") return visit(child);
                // A missing count reads as -1 and so is refused, while 0 simply gives no turns. A
                // fraction rounds up: 2.5 runs the turns 0, 1 and 2.
                const float count = child.number("count", -1);
                if (count < 0 || count > kMostRepeats) throw Error("the count of a <repeat> is out of range");
                for (int i = 0; i < count; ++i) {
                    const ArtScope turn(&parent.scope, {{node.attribute("as").as_string("i"), std::to_string(i)}});
                    forEachChild({node, turn}, visit);
                }
            });
        }
    }

    void addLayers(const Element& parent, Size size, std::vector<ArtLayer>& layers) {
        // Indices rather than references, since the vector may move its layers as it grows.
        std::vector<std::size_t> holdingDefinitions;
        forEachChild(parent, [&](const Element& child) {
            if (!among(kSvgElements, child.node.name())) return layers.push_back(layerOf(child, size));
            // Neighbouring SVG elements share one layer, and any other child ends the run, which
            // keeps the order of painting. An entry's copy is a group, so its markup is never
            // joined to the original's.
            if (layers.empty() || layers.back().kind != ArtLayer::Kind::svg) layers.push_back({ArtLayer::Kind::svg});
            ArtLayer& markup = layers.back();
            const std::size_t start = markup.source.size();
            writeSvg(child, markup.source);
            if (std::exchange(_definitionWritten, false)) holdingDefinitions.push_back(layers.size() - 1);
            const auto end = static_cast<std::uint32_t>(markup.source.size());
            const std::optional<Rect> reach = _reach(std::string_view(markup.source).substr(start));
            // Each end is where the next element starts: pieces of 40 and 25 characters get the
            // ends 40 and 65. A plain fill is looked for only where the reach is known.
            markup.elements.push_back({end, reach, reach ? plainFill(child.node, child.scope) : std::nullopt});
        });
        // A fill is laid apart from the markup around it, which a definition must not be parted from.
        for (const std::size_t index : holdingDefinitions) {
            // Waits until every child is written, because a definition may come after the fills
            // that share its layer.
            for (ArtLayer::Element& element : layers[index].elements) element.fill.reset();
        }
    }

    ArtLayer layerOf(const Element& element, Size whole) {
        const std::string_view kind = element.node.name();
        ArtLayer layer = placedLayer(element, whole);
        if (kind == "layer") {
            fill(layer, groupOf(element, layer.box), element);
        } else if (kind == "emoji" || kind == "text") {
            layer.kind = kind == "emoji" ? ArtLayer::Kind::emoji : ArtLayer::Kind::text;
            layer.source = element.text("text");
            layer.topColor = element.color("color", {});
            // Without a second colour both ends are the same, which makes the text one plain
            // colour.
            layer.bottomColor = element.color("color2", layer.topColor);
        } else if (kind == "image") {
            layer.kind = ArtLayer::Kind::image;
            layer.source = _catalogue.content().locate("art/" + element.text("file")).string();
        } else {
            throw Error(fmt::format("<{}> is not a layer", kind));
        }
        return layer;
    }

    Drawing groupOf(const Element& element, Size box) {
        // Without "like" the children are drawn in the box's own coordinates. With it the named
        // entry supplies all the layers, and the element's children are not visited.
        if (!element.has("like")) {
            Drawing group{.size = box};
            addLayers(element, box, group.layers);
            return group;
        }
        ArtParameters parameters;
        for (const pugi::xml_attribute attribute : element.node.attributes()) {
            // Expanded here, in the scope of the element that uses the template, before the
            // template's own scope exists.
            if (!among(kNotParameters, attribute.name())) parameters[attribute.name()] = element.text(attribute.name());
        }
        return drawLike(element, std::move(parameters), box);
    }

    /// `stroked` when an element around it may give it a stroke.
    void writeSvg(const Element& element, std::string& markup, bool stroked = false) {
        const std::string_view tag = element.node.name();
        if (!among(kSvgElements, tag)) throw Error(fmt::format("<{}> cannot stand inside SVG", tag));
        if (among(kDefinitions, tag)) _definitionWritten = true;
        for (const pugi::xml_attribute attribute : element.node.attributes())
            stroked = stroked || mayStroke(attribute.name());
        // SVG closes a subpath by itself when filling, so the last close of a path can go unless a
        // stroke would show the missing line. That is why strokes are looked for first, on this
        // element and on those around it.
        const bool open = !stroked && tag == "path";
        markup.append("<").append(tag);
        for (const pugi::xml_attribute attribute : element.node.attributes()) {
            const std::string_view name = attribute.name();
            const std::string value = element.scope.expand(attribute.value());
            // The value is written between quotes as it stands, so these characters would end the
            // attribute or the tag early.
            if (value.find_first_of("<>\"") != std::string::npos) throw Error(fmt::format("bad value for {}", name));
            if (name == "fill" || name == "stroke") {
                markup += _paints.attributes(name, value);
            } else {
                markup.append(" ").append(name).append("=\"");
                markup.append(open && name == "d" ? withoutLastClose(value) : value).append("\"");
            }
        }
        markup += '>';
        forEachChild(element, [&](const Element& child) { writeSvg(child, markup, stroked); });
        markup.append("</").append(tag).append(">");
    }

    const ArtCatalogue& _catalogue;
    // One for the whole frame, nested entries included, so that a paint's number means the same
    // definition in every layer.
    SvgPaints _paints;
    SvgReacher _reach;
    int _depth = 0;
    /// Since the last look.
    bool _definitionWritten = false;
};

}  // namespace

Frame buildFrame(const ArtCatalogue& catalogue, std::string_view name, const ArtCatalogue::Match& match) {
    FrameBuilder builder(catalogue);
    // The palette is the outermost scope, and no size is offered, so the entry must get one from
    // its own "size" or through "like".
    Drawing drawing = builder.draw(match, {}, catalogue.palette(), {});
    auto recipe = std::make_shared<FrameRecipe>(FrameRecipe{std::move(drawing.layers), builder.gradients()});
    return {std::string(name), drawing.size, drawing.insets, std::move(recipe)};
}

}  // namespace velmora
