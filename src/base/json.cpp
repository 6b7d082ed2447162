/*
 * Implements a JSON value as a kind, a number slot and a shared pointer to its text, items or
 * members. The pointer is untyped and `_kind` alone tells how to read it, so the two must change
 * together. Writers go through `ownContent`, which copies shared content before a change; readers
 * convert what they find or give an empty result. `dumpTo` walks the tree and appends to one
 * string.
 */
#include "base/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"

namespace velmora {
namespace {

// Beyond this a double no longer holds every whole number.
constexpr double kLargestExactWhole = 9007199254740992.0;

}  // namespace

void Json::dumpText(std::string_view text, std::string& out) {
    out += '"';
    // Most texts need no escape at all, so they go in by runs.
    const auto plain = [](char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= ' '; };
    for (auto run = text.begin(); run != text.end();) {
        const auto end = std::find_if_not(run, text.end(), plain);
        out.append(run, end);
        if (end == text.end()) break;
        if (*end == '"' || *end == '\\') {
            out += '\\';
            out += *end;
        } else {
            out += fmt::format("\\u{:04x}", *end);
        }
        run = end + 1;
    }
    out += '"';
}

void Json::dumpInteger(std::int64_t value, std::string& out) {
    // `digits10` is 18 here, which makes 21 places; the longest value, -9223372036854775808, needs
    // 20, so `to_chars` cannot run out of room.
    std::array<char, std::numeric_limits<std::int64_t>::digits10 + 3> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    out.append(digits.begin(), end);
}

bool Json::dumpNumber(double value, std::string& out) {
    // Going through `ofNumber` gives the same text as a stored value: 3.0 prints as 3, while NaN
    // turns into null and is refused.
    const Json number = ofNumber(value);
    if (number.isNull()) return false;
    number.dumpTo(out);
    return true;
}

Json Json::ofBool(bool value) {
    Json json;
    json._kind = Kind::boolean;
    json._integer = value ? 1 : 0;
    return json;
}

Json Json::ofInteger(std::int64_t value) {
    Json json;
    json._kind = Kind::integer;
    json._integer = value;
    return json;
}

Json Json::ofNumber(double value) {
    if (!std::isfinite(value)) return {};
    // Whole values up to 2^53 become integers; 1e300 is whole too but stays a real, as the cast to
    // 64 bits would overflow.
    if (value == std::trunc(value) && std::abs(value) <= kLargestExactWhole) {
        return ofInteger(static_cast<std::int64_t>(value));
    }
    Json json;
    json._kind = Kind::real;
    json._real = value;
    return json;
}

Json Json::ofText(std::string value) {
    Json json;
    json.ownContent<std::string>(Kind::text) = std::move(value);
    return json;
}

Json Json::array(Array items) {
    Json json;
    json.ownContent<Array>(Kind::array) = std::move(items);
    return json;
}

Json Json::object(Members members) {
    Json json;
    json.ownContent<Members>(Kind::object) = std::move(members);
    return json;
}

// Gives content that this value may change in place. Content of another kind is replaced by an
// empty T, shared content is cloned so that other copies keep theirs, and content held alone is
// reused. T must be the type that belongs to `kind`, as the cast from void checks nothing.
template <class T>
T& Json::ownContent(Kind kind) {
    if (_kind != kind) {
        _kind = kind;
        _content = std::make_shared<T>();
    } else if (_content.use_count() > 1) {
        _content = std::make_shared<T>(*static_cast<T*>(_content.get()));
    }
    return *static_cast<T*>(_content.get());
}

// Call it only when the kind is text; nothing is checked here.
const std::string& Json::text() const { return *static_cast<const std::string*>(_content.get()); }

const Json::Array& Json::items() const {
    static const Array none;
    return isArray() ? *static_cast<const Array*>(_content.get()) : none;
}

const Json::Members& Json::members() const {
    static const Members none;
    return isObject() ? *static_cast<const Members*>(_content.get()) : none;
}

const Json& Json::operator[](std::string_view key) const {
    static const Json none{};
    // The first match wins if a name occurs twice, which `object` and the parser both allow.
    for (const auto& [name, value] : members()) {
        if (name == key) return value;
    }
    return none;
}

// A Json can be set into itself by copy: `value` then shares the content, so `ownContent` clones
// it and no cycle forms.
void Json::set(std::string_view key, Json value) {
    auto& members = ownContent<Members>(Kind::object);
    const auto found = std::ranges::find(members, key, &Members::value_type::first);
    if (found != members.end()) {
        found->second = std::move(value);
    } else {
        members.emplace_back(key, std::move(value));
    }
}

void Json::push(Json value) { ownContent<Array>(Kind::array).push_back(std::move(value)); }

bool Json::isEmpty() const {
    switch (_kind) {
        case Kind::boolean:
        case Kind::integer: return _integer == 0;
        // `ofNumber` turns zero into an integer, so no real is zero.
        case Kind::real: return false;
        case Kind::text: return text().empty();
        default: return items().empty() && members().empty();
    }
}

std::optional<std::int64_t> Json::asInteger() const {
    if (_kind == Kind::integer) return _integer;
    if (_kind == Kind::text) {
        // Tried before the double, which would round a large integer: 9007199254740993 would
        // become 9007199254740992.
        if (const auto whole = parseInteger(text())) return whole;
    }
    const auto number = asNumber();
    // Beyond this bound the double may already have been rounded, so a real of 1e300 gives
    // nothing; -2.9 gives -2.
    if (!number || std::abs(*number) > kLargestExactWhole) return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

std::optional<double> Json::asNumber() const {
    switch (_kind) {
        case Kind::integer: return static_cast<double>(_integer);
        case Kind::real: return _real;
        case Kind::text: return parseNumber(text());
        default: return std::nullopt;
    }
}

std::optional<std::string> Json::asText() const {
    switch (_kind) {
        case Kind::integer: return std::to_string(_integer);
        case Kind::real: return numberText(_real);
        case Kind::text: return text();
        default: return std::nullopt;
    }
}

std::optional<bool> Json::asBool() const {
    if (_kind == Kind::boolean) return _integer != 0;
    if (const auto number = asNumber()) return *number != 0;
    return std::nullopt;
}

bool Json::operator==(const Json& other) const {
    // The text "1" differs from the number 1, but `ofNumber(1.0)` is already an integer and equals
    // `ofInteger(1)`.
    if (_kind != other._kind) return false;
    switch (_kind) {
        case Kind::null: return true;
        case Kind::real: return _real == other._real;
        case Kind::text: return text() == other.text();
        case Kind::array: return items() == other.items();
        case Kind::object:
            return members().size() == other.members().size() &&
                   std::ranges::all_of(members(), [&](const auto& m) { return other[m.first] == m.second; });
        default: return _integer == other._integer;
    }
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

void Json::dumpTo(std::string& out) const {
    // Empty before the first element and a comma after that, since `exchange` returns the old
    // value. Each nested call has its own.
    const char* separator = "";
    switch (_kind) {
        case Kind::null: out += "null"; break;
        case Kind::boolean: out += _integer != 0 ? "true" : "false"; break;
        case Kind::integer: dumpInteger(_integer, out); break;
        // The default format prints the shortest digits that read back as the same double.
        case Kind::real: out += fmt::format("{}", _real); break;
        case Kind::text: dumpText(text(), out); break;
        case Kind::array:
            out += '[';
            for (const Json& item : items()) {
                out += std::exchange(separator, ",");
                item.dumpTo(out);
            }
            out += ']';
            break;
        case Kind::object:
            out += '{';
            for (const auto& [name, value] : members()) {
                out += std::exchange(separator, ",");
                dumpText(name, out);
                out += ':';
                value.dumpTo(out);
            }
            out += '}';
            break;
    }
}

}  // namespace velmora
