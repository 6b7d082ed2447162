/*
 * Reads an element's attributes as typed values and remembers which were asked for. The readers
 * get their text from `read`, give nothing when an attribute is absent or empty, and hand
 * malformed text to `reject`, which fails the element. requireAllRead belongs after the last
 * reader, as it takes whatever is still unmarked for a mistake.
 */
#include "host/layout/attributes.h"

#include <fmt/core.h>

#include <utility>

#include "base/text.h"
#include "host/gfx/art_values.h"

namespace velmora {
namespace {

// The plus is dropped after trimming, so that the "+40" left over from "100%+40" reads as 40.
std::optional<float> toFloat(std::string_view text) {
    text = trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto value = parseNumber(text);
    return value ? std::optional(static_cast<float>(*value)) : std::nullopt;
}

/// One of 64 bits, by the name's length and its first and last letters.
std::uint64_t nameBit(std::string_view name) {
    // For "t" this is 1 * 7 + 116 * 3 + 116 = 471, and 471 % 64 gives bit 23. Different names may
    // share a bit, so a set bit proves nothing, while a clear one proves absence. An empty name is
    // handled apart because it has no first or last letter.
    const std::size_t mix = name.empty() ? 0
                                         : name.size() * 7 + static_cast<unsigned char>(name.front()) * 3 +
                                               static_cast<unsigned char>(name.back());
    return std::uint64_t{1} << (mix % 64);
}

}  // namespace

Attributes::Attributes(const Element& element) : _element(element), _read(element.attributes.size()) {
    for (const Element::Attribute& attribute : element.attributes) _names |= nameBit(attribute.name);
}

const std::string* Attributes::read(std::string_view name) {
    // Most useful for optional attributes: a clear bit answers without comparing any names.
    if (!(_names & nameBit(name))) return nullptr;
    for (std::size_t i = 0; i < _read.size(); ++i) {
        const Element::Attribute& attribute = _element.attributes[i];
        if (attribute.name != name) continue;
        _read[i] = true;
        // An empty value is marked as read but does not end the search, so a later attribute of
        // the same name can still supply one. The search stops at the first value that isn't
        // empty; a duplicate after it stays unmarked, and requireAllRead refuses it unless it came
        // from a style.
        if (!attribute.value.empty()) return &attribute.value;
    }
    return nullptr;
}

std::optional<std::string> Attributes::text(std::string_view name) {
    const std::string* value = read(name);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<float> Attributes::number(std::string_view name) {
    const std::string* value = read(name);
    if (!value) return std::nullopt;
    if (const auto parsed = toFloat(*value)) return parsed;
    reject(name, "a number");
}

std::optional<int> Attributes::integer(std::string_view name) {
    const std::string* value = read(name);
    if (!value) return std::nullopt;
    // The range is checked before narrowing, so a number too large for an int is rejected rather
    // than wrapped.
    if (const auto parsed = parseInteger(*value); parsed && std::in_range<int>(*parsed)) return *parsed;
    reject(name, "a whole number");
}

std::optional<bool> Attributes::flag(std::string_view name) {
    return choice<bool>(name, {{"true", true}, {"false", false}});
}

// A plain number is taken as it is; a percentage is a share of `whole`, with an optional offset
// after the sign. With `whole` at 200, "100%-40" gives 200 * 100 / 100 - 40 = 160.
std::optional<float> Attributes::length(std::string_view name, float whole) {
    const std::string* value = read(name);
    if (!value) return std::nullopt;
    const std::string_view written = *value;
    const std::size_t percent = written.find('%');
    if (percent == std::string_view::npos) {
        if (const auto parsed = toFloat(written)) return parsed;
        reject(name, "a number");
    }
    const auto share = toFloat(written.substr(0, percent));
    const auto extra = percent + 1 == written.size() ? 0.f : toFloat(written.substr(percent + 1));
    if (!share || !extra) reject(name, "a length such as 20, 50% or 100%-40");
    return whole * *share / 100 + *extra;
}

std::optional<Point> Attributes::pair(std::string_view name) {
    const std::string* value = read(name);
    if (!value) return std::nullopt;
    // With one piece, front and back are the same, so "4" gives 4,4. In "4,8,2" both ends parse,
    // and only the count of pieces rejects it.
    const std::vector<std::string> pieces = splitText(*value, ',');
    const auto x = toFloat(pieces.front());
    const auto y = toFloat(pieces.back());
    if (!x || !y || pieces.size() > 2) reject(name, "a pair such as 4,8");
    return Point{*x, *y};
}

std::optional<Point> Attributes::place(std::string_view name) {
    const std::string* value = read(name);
    // Anything with a comma is a pair of numbers. A lone number is not: it goes on to the words
    // below and is rejected.
    if (!value || value->find(',') != std::string::npos) return pair(name);
    // Each word moves one axis away from the middle, so "top" gives 0.5,1 and "top-left" gives
    // 0,1, in either order of words. If two words set the same axis, the last wins.
    Point point{0.5f, 0.5f};
    // Word by word, without making a list of them: nearly every node has a place.
    for (std::string_view words = *value;;) {
        const std::size_t dash = words.find('-');
        const std::string_view word = words.substr(0, dash);
        if (word == "left" || word == "right") {
            point.x = word == "left" ? 0 : 1;
        } else if (word == "bottom" || word == "top") {
            point.y = word == "bottom" ? 0 : 1;
        } else if (word != "centre") {
            reject(name, "a place such as centre, top-left or 0.25,1");
        }
        if (dash == std::string_view::npos) return point;
        // A dash at the end leaves an empty word for the next round, which is rejected.
        words.remove_prefix(dash + 1);
    }
}

std::optional<Color> Attributes::color(std::string_view name) {
    const std::string* value = read(name);
    if (!value) return std::nullopt;
    const auto parsed = parseHexColor(*value);
    if (!parsed) reject(name, "a colour such as #ffe9c4, or a tone");
    return parsed;
}

void Attributes::requireAllRead() const {
    for (std::size_t i = 0; i < _read.size(); ++i) {
        const Element::Attribute& attribute = _element.attributes[i];
        // Attributes that came from a style are exempt, so a style may carry some that this
        // element doesn't use.
        if (!_read[i] && !attribute.fromStyle) _element.fail(fmt::format("it takes no \"{}\"", attribute.name));
    }
}

// Call this only for an attribute that the element has, as the result of `find` is dereferenced
// unchecked. The readers use their parsed values right after it, relying on `fail` not to return.
void Attributes::reject(std::string_view name, std::string_view wanted) const {
    _element.fail(fmt::format("{}=\"{}\" is not {}", name, *_element.find(name), wanted));
}

}  // namespace velmora
