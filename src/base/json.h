#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

/// A JSON value, read leniently: asking for what is not there, or is of another kind, gives nothing and never throws.
/// Copies are cheap and share their content until one of them is changed.
class Json {
public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;
    enum class Kind { null, boolean, integer, real, text, array, object };

    Json() = default;
    static Json ofBool(bool value);
    static Json ofInteger(std::int64_t value);
    /// A whole value is written without a fraction.
    static Json ofNumber(double value);
    static Json ofText(std::string value);
    static Json array(Array items = {});
    static Json object(Members members = {});

    /// Throws an Error that names the line and column.
    static Json parse(std::string_view text);
    static std::optional<Json> tryParse(std::string_view text);
    std::string dump() const;
    /// Appends what `dump` gives.
    void dumpTo(std::string& out) const;
    /// Append what `ofText`, `ofInteger` and `ofNumber` would dump, without making the value; `dumpNumber` writes
    /// nothing, and answers false, for a number that JSON cannot hold.
    static void dumpText(std::string_view text, std::string& out);
    static void dumpInteger(std::int64_t value, std::string& out);
    static bool dumpNumber(double value, std::string& out);

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::null; }
    bool isArray() const { return _kind == Kind::array; }
    bool isObject() const { return _kind == Kind::object; }
    /// Null, false, 0, "", [] or {}.
    bool isEmpty() const;

    /// A number or its digits; a fraction is cut toward zero.
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asNumber() const;
    /// A text, or a number as it prints.
    std::optional<std::string> asText() const;
    /// A boolean, or a number other than 0.
    std::optional<bool> asBool() const;

    /// Empty unless this is an array.
    const Array& items() const;
    /// Empty unless this is an object; in document order.
    const Members& members() const;
    /// Null when there is no such member.
    const Json& operator[](std::string_view key) const;

    /// Makes this an object when it is none.
    void set(std::string_view key, Json value);
    /// Makes this an array when it is none.
    void push(Json value);

    bool operator==(const Json& other) const;

private:
    template <class T>
    T& ownContent(Kind kind);
    const std::string& text() const;

    Kind _kind = Kind::null;
    union {
        std::int64_t _integer = 0;
        double _real;
    };
    std::shared_ptr<void> _content;
};

}  // namespace velmora
