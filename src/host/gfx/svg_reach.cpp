/*
 * Works out a rectangle that holds what an SVG element can paint, and would rather be too large
 * than too small. SvgReacher parses the markup with pugixml and walks it: groups hand their
 * transform and stroke down, and each shape gathers its outline in its own coordinates, where the
 * stroke's margin is added before the rectangle goes out through the transforms. Path data, point
 * lists and transform arguments are read by a cursor that only moves forward. Whatever cannot be
 * read throws Unknown from any depth, and the call then answers with nothing instead of a guess.
 */
#include "host/gfx/svg_reach.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/text.h"

namespace velmora {
namespace {

/// SVG's default: a mitred join reaches out at most this many half widths of its stroke.
constexpr float kDefaultMiterLimit = 4;

struct Unknown {};

// The comma counts as a space, so the readers accept "1,2", "1 , 2" and "1 2" alike.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

/// Reads the numbers of path data, point lists and transform arguments, which commas or spaces may part, or nothing
/// at all where a sign or a second point starts the next one.
class Numbers {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit Numbers(std::string_view text) : _text(text) {}

    void skipSpace() {
        while (_at < _text.size() && isSpace(_text[_at])) ++_at;
    }
    bool ended() {
        skipSpace();
        return _at == _text.size();
    }
    /// Whether a number comes next, rather than a letter or the end.
    bool numberNext() {
        skipSpace();
        if (_at == _text.size()) return false;
        const char c = _text[_at];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    // Takes whatever character comes next, letter or not; the caller has to turn down those that
    // it does not know.
    char letter() {
        skipSpace();
        if (_at == _text.size()) throw Unknown{};
        return _text[_at++];
    }

    // Stops at the first character that cannot continue the number, which parts numbers written
    // without a gap: "10-5" gives 10 and -5, and "1.5.5" gives 1.5 and .5.
    float number() {
        skipSpace();
        const std::size_t start = _at;
        if (_at < _text.size() && (_text[_at] == '-' || _text[_at] == '+')) ++_at;
        const std::size_t digits = _at;
        skipDigits();
        if (_at < _text.size() && _text[_at] == '.') {
            ++_at;
            skipDigits();
        }
        // A sign or a point without any digit is no number. The second test looks at the character
        // itself, since "5" is one character long too.
        if (_at == digits || (_at == digits + 1 && _text[digits] == '.')) throw Unknown{};
        if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
            std::size_t exponent = _at + 1;
            if (exponent < _text.size() && (_text[exponent] == '-' || _text[exponent] == '+')) ++exponent;
            // The "e" belongs to the number only if digits follow it; otherwise it stays unread,
            // for the caller to judge.
            if (isDigit(exponent)) {
                _at = exponent;
                skipDigits();
            }
        }
        // from_chars takes no leading plus.
        const std::size_t from = _text[start] == '+' ? start + 1 : start;
        float value = 0;
        const auto [end, error] = std::from_chars(_text.data() + from, _text.data() + _at, value);
        if (error != std::errc{} || end != _text.data() + _at || !std::isfinite(value)) throw Unknown{};
        return value;
    }
    Point point() {
        const float x = number();
        return {x, number()};
    }
    /// An arc's flag, which may stand against what follows it.
    bool flag() {
        // Takes one character and no more: in "0150" two calls read 0 and 1, and number() then
        // reads 50.
        skipSpace();
        if (_at == _text.size() || (_text[_at] != '0' && _text[_at] != '1')) throw Unknown{};
        return _text[_at++] == '1';
    }

private:
    bool isDigit(std::size_t at) const {
        return at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[at]));
    }
    void skipDigits() {
        while (isDigit(_at)) ++_at;
    }

    std::string_view _text;
    std::size_t _at = 0;
};

float plainNumber(std::string_view text) {
    const std::optional<double> value = parseNumber(trim(text));
    if (!value) throw Unknown{};
    return static_cast<float>(*value);
}

Transform transformOf(std::string_view list) {
    Transform whole;
    std::size_t at = 0;
    while (true) {
        while (at < list.size() && isSpace(list[at])) ++at;
        if (at == list.size()) return whole;
        const std::size_t open = list.find('(', at);
        const std::size_t close = list.find(')', at);
        // Also turns down a ")" that comes before the "(", whose arguments would have a length
        // below zero.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) throw Unknown{};
        const std::string_view name = trim(list.substr(at, open - at));
        Numbers arguments(list.substr(open + 1, close - open - 1));
        std::vector<float> v;
        while (!arguments.ended()) v.push_back(arguments.number());
        const auto radians = [](float degrees) { return degrees * std::numbers::pi_v<float> / 180; };

        Transform step;
        if (name == "matrix" && v.size() == 6) {
            step = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (v.size() == 1 || v.size() == 2)) {
            step = {.tx = v[0], .ty = v.size() == 2 ? v[1] : 0};
        } else if (name == "scale" && (v.size() == 1 || v.size() == 2)) {
            step = {.a = v[0], .d = v.size() == 2 ? v[1] : v[0]};
        } else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            const float angle = radians(v[0]);
            const Transform turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)};
            if (v.size() == 1) {
                step = turn;
            } else {
                // The rightmost step meets a point first: the centre goes to the origin, the turn
                // follows, then the centre goes back. With rotate(90 10 10), the point (10, 0)
                // becomes (0, -10), then (10, 0), and ends at (20, 10).
                step = Transform{.tx = v[1], .ty = v[2]} * turn * Transform{.tx = -v[1], .ty = -v[2]};
            }
        } else if (name == "skewX" && v.size() == 1) {
            step = {.c = std::tan(radians(v[0]))};
        } else if (name == "skewY" && v.size() == 1) {
            step = {.b = std::tan(radians(v[0]))};
        } else {
            throw Unknown{};
        }
        // Multiplied on the right, so that the last transform of the list is applied to a point
        // first, as SVG asks.
        whole = whole * step;
        at = close + 1;
    }
}

/// The ellipse of which an arc from `start` to `end` is a part, worked out as the reader does.
void addArc(Point start, Point end, Point radii, float angle, bool centreOnLeft, Extent& extent) {
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    const Point half = (start - end) * 0.5f;
    const Point turned{cos * half.x + sin * half.y, -sin * half.x + cos * half.y};
    // Radii too short to join the ends are lengthened.
    const float lambda = turned.x * turned.x / (radii.x * radii.x) + turned.y * turned.y / (radii.y * radii.y);
    // With both radii 3 and ends 10 apart, lambda is 25 / 9, and the radii grow by its root to 5,
    // just enough to span the ends.
    if (lambda > 1) radii = radii * std::sqrt(lambda);
    const float rx2 = radii.x * radii.x;
    const float ry2 = radii.y * radii.y;
    const float across = rx2 * turned.y * turned.y + ry2 * turned.x * turned.x;
    // For radii that only just span the ends the difference is nought, and rounding may take it
    // below, where the root would be no number. The divisor needs ends that differ and radii above
    // nought, which addPath checks before it calls.
    const float share = std::sqrt(std::max(0.f, (rx2 * ry2 - across) / across)) * (centreOnLeft ? -1.f : 1.f);
    const Point offset{share * radii.x * turned.y / radii.y, -share * radii.y * turned.x / radii.x};
    const Point centre = Point{cos * offset.x - sin * offset.y, sin * offset.x + cos * offset.y} + (start + end) * 0.5f;
    // Rounding may move the centre a little.
    const float reach = std::max(radii.x, radii.y) * 1.01f + 1;
    // The square has the longer radius on every side, so it holds the ellipse however it is turned
    // and whichever part the arc follows. Radii of 20 and 10 give a reach of 21.2.
    extent.add(Rect{centre.x - reach, centre.y - reach, 2 * reach, 2 * reach});
}

/// Every point through which the outline passes, and every control point, whose hull holds each curve.
void addPath(std::string_view data, Extent& extent) {
    Numbers path(data);
    Point current;
    Point start;
    Point control;  // The last curve's second control point, which a smooth curve mirrors.
    char previous = 0;
    char command = 0;
    while (!path.ended()) {
        // A number where a command could stand repeats the last command, so "L1 1 2 2" draws two
        // lines. Data that begins with a number has no command to repeat and is turned down.
        if (!path.numberNext()) command = path.letter();
        if (command == 0) throw Unknown{};
        const bool relative = command >= 'a' && command <= 'z';
        const char kind = static_cast<char>(relative ? command - 'a' + 'A' : command);
        // Fixed before any point of the command is read, so all points of a relative curve count
        // from where the curve starts, not from one another.
        const Point origin = relative ? current : Point{};
        const auto next = [&] { return origin + path.point(); };
        const bool smoothCubic = previous == 'C' || previous == 'S';
        const bool smoothQuadratic = previous == 'Q' || previous == 'T';
        // With the current point at (10, 0) and the control point at (8, 4), the mirrored one is
        // (12, -4).
        const Point mirrored = current + (current - control);
        switch (kind) {
            case 'M':
                current = start = next();
                extent.add(current);
                // Further pairs draw lines.
                command = relative ? 'l' : 'L';
                break;
            case 'L': current = next(); break;
            case 'H': current.x = path.number() + (relative ? current.x : 0); break;
            case 'V': current.y = path.number() + (relative ? current.y : 0); break;
            case 'C': {
                const Point first = next();
                control = next();
                extent.add(first);
                extent.add(control);
                current = next();
                break;
            }
            case 'S':
                extent.add(smoothCubic ? mirrored : current);
                control = next();
                extent.add(control);
                current = next();
                break;
            case 'Q':
                control = next();
                extent.add(control);
                current = next();
                break;
            case 'T':
                // Kept even though the data does not spell it out, because a further T mirrors
                // this one in turn.
                control = smoothQuadratic ? mirrored : current;
                extent.add(control);
                current = next();
                break;
            case 'A': {
                // Braces evaluate from left to right, so the radius along x is read first, as the
                // data has it.
                const Point radii{std::abs(path.number()), std::abs(path.number())};
                const float angle = path.number() * std::numbers::pi_v<float> / 180;
                const bool large = path.flag();
                const bool sweep = path.flag();
                const Point end = next();
                // An arc with a radius of nought is a straight line, and one that ends where it
                // starts draws nothing; adding the end below is enough for both.
                if (radii.x > 0 && radii.y > 0 && !(end == current))
                    addArc(current, end, radii, angle, large == sweep, extent);
                current = end;
                break;
            }
            // The next command goes on from the start of the outline, which matters to relative
            // ones.
            case 'Z': current = start; break;
            default: throw Unknown{};
        }
        if (kind != 'C' && kind != 'S' && kind != 'Q' && kind != 'T') control = current;
        extent.add(current);
        previous = kind;
        // Z reads no arguments, so a number after it would repeat Z for ever without moving the
        // cursor.
        if (kind == 'Z' && path.numberNext()) throw Unknown{};
    }
}

float attribute(pugi::xml_node node, const char* name, float absent) {
    const pugi::xml_attribute value = node.attribute(name);
    // In pugixml an attribute is empty when it is missing, not when its value is blank; a blank
    // value still goes to plainNumber.
    return value.empty() ? absent : plainNumber(value.value());
}

/// A declaration of the element's style, which outranks the attribute of that name.
std::optional<float> styled(pugi::xml_node node, std::string_view name) {
    const std::string_view style = node.attribute("style").value();
    for (std::size_t at = 0; at < style.size();) {
        // The last declaration may lack its semicolon; find then gives npos, which is cut to the
        // length of the style.
        const std::size_t end = std::min(style.find(';', at), style.size());
        const std::string_view declaration = style.substr(at, end - at);
        const std::size_t colon = declaration.find(':');
        if (colon != std::string_view::npos && trim(declaration.substr(0, colon)) == name) {
            return plainNumber(declaration.substr(colon + 1));
        }
        at = end + 1;
    }
    return std::nullopt;
}

// Whether an element has a stroke at all is not looked at, so one without any is widened too: by
// the defaults, 1 / 2 * 4 = 2 units on each side.
struct Stroke {
    float width = 1;
    float miterLimit = kDefaultMiterLimit;

    Stroke within(pugi::xml_node node) const {
        Stroke own = *this;
        // The argument of value_or is worked out in any case, so an attribute that cannot be read
        // makes the reach unknown even where the style outranks it.
        own.width = styled(node, "stroke-width").value_or(attribute(node, "stroke-width", width));
        own.miterLimit =
            std::max(kDefaultMiterLimit,
                     styled(node, "stroke-miterlimit").value_or(attribute(node, "stroke-miterlimit", miterLimit)));
        return own;
    }
    /// How far beyond the outline a stroke can paint.
    float reach() const { return std::abs(width) / 2 * miterLimit; }
};

void addElement(pugi::xml_node node, const Transform& outer, Stroke inherited, Extent& whole) {
    const std::string_view tag = node.name();
    const Transform toOuter = outer * transformOf(node.attribute("transform").value());
    const Stroke stroke = inherited.within(node);
    if (tag == "g") {
        for (const pugi::xml_node child : node.children()) {
            // Text and comments between the elements are passed over, as they would otherwise be
            // taken for unknown shapes.
            if (child.type() == pugi::node_element) addElement(child, toOuter, stroke, whole);
        }
        return;
    }

    // Gathered apart from `whole`, since the margin is in the element's own units and has to be
    // scaled and turned with the outline.
    Extent own;
    if (tag == "rect") {
        const float x = attribute(node, "x", 0);
        const float y = attribute(node, "y", 0);
        own.add(Rect{x, y, attribute(node, "width", 0), attribute(node, "height", 0)});
    } else if (tag == "circle" || tag == "ellipse") {
        const Point centre{attribute(node, "cx", 0), attribute(node, "cy", 0)};
        // A negative radius would turn the rectangle inside out.
        const float rx = std::abs(tag == "circle" ? attribute(node, "r", 0) : attribute(node, "rx", 0));
        const float ry = std::abs(tag == "circle" ? rx : attribute(node, "ry", 0));
        own.add(Rect{centre.x - rx, centre.y - ry, 2 * rx, 2 * ry});
    } else if (tag == "line") {
        own.add(Point{attribute(node, "x1", 0), attribute(node, "y1", 0)});
        own.add(Point{attribute(node, "x2", 0), attribute(node, "y2", 0)});
    } else if (tag == "polygon" || tag == "polyline") {
        // An odd count of numbers leaves a point without its y, and reading that throws Unknown.
        Numbers points(node.attribute("points").value());
        while (!points.ended()) own.add(points.point());
    } else if (tag == "path") {
        addPath(node.attribute("d").value(), own);
    } else {
        throw Unknown{};  // Definitions, which count wherever they are referred to, and what is not known here.
    }
    // A path without data paints nothing, so it must not add a margin about the origin.
    if (own.empty()) return;
    const Rect outline = own.rect();
    const float margin = stroke.reach();
    whole.add(toOuter.bounds(
        {outline.x - margin, outline.y - margin, outline.width + 2 * margin, outline.height + 2 * margin}));
}

}  // namespace

std::optional<Rect> svgReach(std::string_view element) { return SvgReacher()(element); }

// Made and destroyed in this file because the header only declares xml_document, and unique_ptr
// needs the whole type to delete it.
SvgReacher::SvgReacher() : _document(std::make_unique<pugi::xml_document>()) {}

SvgReacher::~SvgReacher() = default;

// Every call adds to and removes from the one document, so two calls on the same object must not
// overlap.
std::optional<Rect> SvgReacher::operator()(std::string_view element) {
    // Each element is parsed under a holder of its own, which goes afterwards, whether the parse succeeded or not.
    pugi::xml_node holder = _document->append_child(pugi::node_element);
    // Set up before the parse, so that its destructor clears the holder on every way out,
    // exceptions included.
    const struct Removal {
        pugi::xml_document& document;
        pugi::xml_node holder;
        ~Removal() { document.remove_child(holder); }
    } removal{*_document, holder};
    if (!holder.append_buffer(element.data(), element.size())) return std::nullopt;
    try {
        Extent whole;
        for (const pugi::xml_node node : holder.children()) {
            if (node.type() == pugi::node_element) addElement(node, {}, {}, whole);
        }
        // An element that paints nothing has a known reach, an empty rectangle, which callers can
        // tell from the missing one of an unknown reach.
        return whole.empty() ? Rect{} : whole.rect();
    } catch (const Unknown&) {
        return std::nullopt;
    }
}

}  // namespace velmora
