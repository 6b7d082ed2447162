/*
 * Moves C++ values to and from JSON, choosing the way by type at compile time. VELMORA_FIELDS
 * gives a record its list of names and a visitFields that pairs them with the members. On that,
 * readInto fills a value from JSON, encode builds a Json, and appendJsonText writes text directly;
 * each calls itself for members and elements, so nested types need nothing more. The branches of
 * encode and appendUnlessNull mirror each other: a kind of value changed in one must change in the
 * other, or the two texts differ.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/types.h"

/// Lists the members of a record that travel as JSON or form fields, each under its own name:
///
///     struct RewardItem {
///         Id prop_id = 0;
///         std::optional<PropRecord> obj;
///         VELMORA_FIELDS(prop_id, obj)
///     };
///
/// A name that is a C++ keyword takes a trailing underscore, which is not sent. A type with a shape of its own
/// has `void readJson(const Json&)` or `Json writeJson() const`, and may call readFields or writeFields in them; one
/// that is written often may add `void writeJsonText(std::string&) const`, which appends what its writeJson dumps.
#define VELMORA_FIELDS(...)                                                            \
    static constexpr std::string_view kFieldNames = #__VA_ARGS__;                      \
    template <class Visitor>                                                           \
    void visitFields(Visitor&& visitor) {                                              \
        ::velmora::detail::visitEach(visitor, kFieldNames __VA_OPT__(, ) __VA_ARGS__); \
    }                                                                                  \
    template <class Visitor>                                                           \
    void visitFields(Visitor&& visitor) const {                                        \
        ::velmora::detail::visitEach(visitor, kFieldNames __VA_OPT__(, ) __VA_ARGS__); \
    }

namespace velmora {
namespace detail {

/// Takes the first name off a comma-separated list.
std::string_view takeFieldName(std::string_view& names);

// There is one name more than there are commas, so "prop_id, obj" counts 2; the empty list is the
// exception and counts 0.
constexpr std::size_t countFields(std::string_view names) {
    std::size_t count = names.empty() ? 0 : 1;
    for (const char c : names) count += c == ',' ? 1 : 0;
    return count;
}

// The fold over the comma operator runs from left to right, and each takeFieldName shortens the
// local view by one name. That order alone is what pairs the first name with the first field, and
// so on.
template <class Visitor, class... Fields>
void visitEach([[maybe_unused]] Visitor& visitor, [[maybe_unused]] std::string_view names, Fields&... fields) {
    (visitor(takeFieldName(names), fields), ...);
}

// True when T is made from the given template, as in kIs<std::vector<int>, std::vector>. It
// matches only templates whose parameters are all types, so std::array, which has a size, needs
// kIsFixedArray.
template <class T, template <class...> class Template>
inline constexpr bool kIs = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIs<Template<Args...>, Template> = true;

template <class T>
inline constexpr bool kIsFixedArray = false;
template <class T, std::size_t N>
inline constexpr bool kIsFixedArray<std::array<T, N>> = true;

// A type counts as a record by having kFieldNames, which VELMORA_FIELDS declares.
template <class T>
concept Record = requires {
    T::kFieldNames;
};

/// Whether a value is worth reading into an optional or a pointer. Peers send 0, "", [] or {} for "no record".
template <class T>
bool holds(const Json& json) {
    if constexpr (Record<T>) {
        // An empty object is refused as well, so {} does not produce a record full of defaults.
        return json.isObject() && !json.isEmpty();
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        return json.asNumber().has_value();
    } else {
        // For the other kinds, null alone means absent. A value of the wrong kind still counts, so
        // an optional list read from a number ends up holding an empty list.
        return !json.isNull();
    }
}

}  // namespace detail

/// Reads leniently: what is absent or of the wrong kind leaves `out` as it is.
template <class T>
void readInto(const Json& json, T& out);

template <class T>
Json encode(const T& value);

/// Appends what `encode(value).dump()` gives, without making the JSON value on the way: a long reply or a save is
/// written several times as fast.
template <class T>
void appendJsonText(const T& value, std::string& out);

template <class T>
std::string jsonText(const T& value) {
    std::string out;
    appendJsonText(value, out);
    return out;
}

// Starts from a value-initialised T, so whatever readInto skips keeps its default.
template <class T>
T decode(const Json& json) {
    T value{};
    readInto(json, value);
    return value;
}

template <detail::Record T>
void readFields(const Json& json, T& record) {
    // Fields are looked up by name, so their order in the JSON does not matter. Nested plain
    // records are filled in place and keep the members that are not sent.
    record.visitFields([&json](std::string_view name, auto& field) { readInto(json[name], field); });
}

/// Empty optionals and null pointers are left out.
template <detail::Record T>
Json writeFields(const T& record) {
    Json::Members members;
    members.reserve(detail::countFields(T::kFieldNames));
    record.visitFields([&members](std::string_view name, const auto& field) {
        // An empty optional encodes to null, and dropping it here is what leaves its name out of
        // the object.
        if (Json value = encode(field); !value.isNull()) members.emplace_back(name, std::move(value));
    });
    return Json::object(std::move(members));
}

/// As writeFields, then dumped.
template <detail::Record T>
void appendFieldsText(const T& record, std::string& out);

// The order of the branches matters. A readJson of the type's own comes before its field list, and
// bool comes before the integers, since bool is an integral type too. A readJson that wants the
// usual treatment must call readFields: readInto on the same object would lead straight back to
// it.
template <class T>
void readInto(const Json& json, T& out) {
    if constexpr (requires { out.readJson(json); }) {
        out.readJson(json);
    } else if constexpr (detail::Record<T>) {
        readFields(json, out);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        out = json.asBool().value_or(out);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(decode<std::optional<std::underlying_type_t<T>>>(json).value_or(
            static_cast<std::underlying_type_t<T>>(out)));
    } else if constexpr (std::is_integral_v<T>) {
        // A number outside the range of T is ignored and not wrapped: 300 read into a std::uint8_t
        // leaves the old value.
        if (const auto value = json.asInteger(); value && std::in_range<T>(*value)) out = static_cast<T>(*value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(json.asNumber().value_or(out));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto value = json.asText()) out = std::move(*value);
    } else if constexpr (detail::kIs<T, std::optional>) {
        // When nothing is held, the earlier content stays; it is not reset. Otherwise a freshly
        // decoded value replaces it whole, with no merging of old members.
        if (detail::holds<typename T::value_type>(json)) out = decode<typename T::value_type>(json);
    } else if constexpr (detail::kIs<T, std::shared_ptr>) {
        using Element = std::remove_const_t<typename T::element_type>;
        // A new object is made each time, so others who share the old one see no change. Removing
        // const lets a pointer to const records be filled too.
        if (detail::holds<Element>(json)) out = std::make_shared<Element>(decode<Element>(json));
    } else if constexpr (detail::kIs<T, std::vector>) {
        if (!json.isArray()) return;
        out.clear();
        out.reserve(json.items().size());
        // Each item is decoded on its own, so one that cannot be read becomes a default element
        // and those after it keep their places.
        for (const Json& item : json.items()) out.push_back(decode<typename T::value_type>(item));
        // A list of shared records never holds a null.
        if constexpr (detail::kIs<typename T::value_type, std::shared_ptr>) std::erase(out, nullptr);
    } else if constexpr (detail::kIsFixedArray<T>) {
        // Fills from the front in place: two items read into an array of three leave the third
        // element as it was, and items beyond its size are dropped.
        for (std::size_t i = 0; i < out.size() && i < json.items().size(); ++i) readInto(json.items()[i], out[i]);
    } else {
        static_assert(detail::kIs<T, std::map>, "this type needs VELMORA_FIELDS or a readJson");
        if (json.isObject()) out.clear();
        for (const auto& [key, value] : json.members()) {
            // Keys are text in JSON, so each is decoded by the rules for the map's key type. If
            // two texts decode to the same key, the later one is read over the entry of the
            // earlier.
            readInto(value, out[decode<typename T::key_type>(Json::ofText(key))]);
        }
    }
}

// Gives null for an empty optional or pointer. Callers differ in what they do with it: writeFields
// leaves the field out, while a list keeps the null so that later items hold their positions.
template <class T>
Json encode(const T& value) {
    if constexpr (requires { value.writeJson(); }) {
        return value.writeJson();
    } else if constexpr (detail::Record<T>) {
        return writeFields(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json::ofBool(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return Json::ofInteger(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json::ofNumber(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json::ofText(value);
    } else if constexpr (detail::kIs<T, std::optional> || detail::kIs<T, std::shared_ptr>) {
        return value ? encode(*value) : Json();
    } else if constexpr (detail::kIs<T, std::vector> || detail::kIsFixedArray<T>) {
        Json::Array items;
        items.reserve(value.size());
        for (const auto& item : value) items.push_back(encode(item));
        return Json::array(std::move(items));
    } else {
        static_assert(detail::kIs<T, std::map>, "this type needs VELMORA_FIELDS or a writeJson");
        Json::Members members;
        // Members follow the map's own order, so integer keys under the default ordering put 2
        // before 10.
        for (const auto& [key, item] : value) members.emplace_back(encode(key).asText().value_or(""), encode(item));
        return Json::object(std::move(members));
    }
}

namespace detail {

/// Appends the value unless it is one that `encode` leaves null; answers whether it did.
template <class T>
bool appendUnlessNull(const T& value, std::string& out) {
    // A writeJsonText is taken at its word: it must append exactly one JSON value, since true is
    // answered whatever it did.
    if constexpr (requires { value.writeJsonText(out); }) {
        value.writeJsonText(out);
        return true;
    } else if constexpr (requires { value.writeJson(); }) {
        return appendUnlessNull(value.writeJson(), out);
    } else if constexpr (Record<T>) {
        appendFieldsText(value, out);
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        if (value.isNull()) return false;
        value.dumpTo(out);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
        return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        Json::dumpInteger(static_cast<std::int64_t>(value), out);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json::dumpNumber(value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Json::dumpText(value, out);
        return true;
    } else if constexpr (kIs<T, std::optional> || kIs<T, std::shared_ptr>) {
        // An empty one appends nothing and answers false, and so does one whose content is itself
        // empty.
        return value && appendUnlessNull(*value, out);
    } else if constexpr (kIs<T, std::vector> || kIsFixedArray<T>) {
        out += '[';
        const char* separator = "";
        for (const auto& item : value) {
            // The exchange yields "" before the first item and "," before each later one. Items go
            // through appendJsonText, so an empty one is written as null and not skipped.
            out += std::exchange(separator, ",");
            appendJsonText(item, out);
        }
        out += ']';
        return true;
    } else {
        static_assert(kIs<T, std::map>, "this type needs VELMORA_FIELDS or a writeJson");
        out += '{';
        const char* separator = "";
        for (const auto& [key, item] : value) {
            out += std::exchange(separator, ",");
            Json::dumpText(encode(key).asText().value_or(""), out);
            out += ':';
            appendJsonText(item, out);
        }
        out += '}';
        return true;
    }
}

}  // namespace detail

template <class T>
void appendJsonText(const T& value, std::string& out) {
    // This relies on a false answer meaning that nothing was appended; any leftover would stand
    // before the null.
    if (!detail::appendUnlessNull(value, out)) out += "null";
}

template <detail::Record T>
void appendFieldsText(const T& record, std::string& out) {
    out += '{';
    const char* separator = "";
    record.visitFields([&out, &separator](std::string_view name, const auto& field) {
        // The field's start is noted before the separator, because whether the value is empty is
        // known only after its name is written. With prop_id 5 and an empty obj, the text grows to
        // {"prop_id":5,"obj": and is then cut back to {"prop_id":5 before the closing brace.
        const std::size_t start = out.size();
        out += separator;
        Json::dumpText(name, out);
        out += ':';
        if (detail::appendUnlessNull(field, out)) {
            // Set only after a field that stays, so leading empty fields leave no stray comma.
            separator = ",";
        } else {
            out.resize(start);
        }
    });
    out += '}';
}

}  // namespace velmora
