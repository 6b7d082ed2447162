#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/fields.h"

namespace velmora {

/// The fields of an HTTP form, each name once, in the order in which they were first set: the order in which they
/// go out. Read them by name; `sorted` gives them by name, as a signature reads them.
class Form {
public:
    using value_type = std::pair<std::string, std::string>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    Form() = default;
    /// A repeated name keeps its first place and its last value.
    Form(std::initializer_list<value_type> fields);

    /// A new name goes last.
    std::string& operator[](std::string_view name);
    /// Adds the field last unless the name is there already, as a map's `emplace` does.
    std::pair<iterator, bool> emplace(std::string name, std::string value);
    void insert(std::initializer_list<value_type> fields) {
        for (const auto& [name, value] : fields) emplace(name, value);
    }
    /// Throws std::out_of_range for a missing name.
    const std::string& at(std::string_view name) const;
    iterator find(std::string_view name);
    const_iterator find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != end(); }
    std::size_t erase(std::string_view name);
    void erase(const_iterator field) { _fields.erase(field); }

    iterator begin() { return _fields.begin(); }
    iterator end() { return _fields.end(); }
    const_iterator begin() const { return _fields.begin(); }
    const_iterator end() const { return _fields.end(); }
    std::size_t size() const { return _fields.size(); }
    bool empty() const { return _fields.empty(); }

    Form sorted() const;
    /// An object of texts, in the form's order.
    Json writeJson() const;
    /// The same fields, in whatever order.
    bool operator==(const Form& other) const { return sorted()._fields == other.sorted()._fields; }

private:
    friend Form parseForm(std::string_view text);

    std::vector<value_type> _fields;
};

/// Percent-encodes all but the unreserved characters of RFC 3986.
std::string percentEncode(std::string_view text);
/// A broken escape stays as it is.
std::string percentDecode(std::string_view text);

/// "a=1&b=2", names and values percent-encoded.
std::string formText(const Form& form);
/// In one pass, however many fields it holds.
Form parseForm(std::string_view text);
/// How many fields `parseForm` would find, without decoding any: a form too large to take is turned away before
/// it costs more than this.
std::size_t formFieldCount(std::string_view text);

/// One field for each member: numbers as they print, booleans as 1 or 0, lists joined by commas.
Form formOf(const Json& object);

template <detail::Record T>
Form toForm(const T& request) {
    return formOf(encode(request));
}

}  // namespace velmora
