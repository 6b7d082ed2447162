/*
 * Keeps named text fields in a vector and converts them to and from URL-encoded text and JSON.
 * Setting and reading by name go through a linear `find`, which keeps each name unique;
 * `parseForm` keeps that rule itself with an index of places and fills `_fields` directly.
 * `formOf` flattens a JSON object, one `fieldText` for each member.
 */
#include "base/form.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

#include "base/text.h"

namespace velmora {
namespace {

// Recurses, so nested lists come out flat: [1,[2,true]] gives "1,2,1". Null and objects have no
// text form and fall back to their JSON dump.
std::string fieldText(const Json& value) {
    if (value.kind() == Json::Kind::boolean) return value.isEmpty() ? "0" : "1";
    if (!value.isArray()) return value.asText().value_or(value.dump());
    std::vector<std::string> items;
    for (const Json& item : value.items()) items.push_back(fieldText(item));
    return join(items, ",");
}

}  // namespace

Form::Form(std::initializer_list<value_type> fields) {
    for (const auto& [name, value] : fields) (*this)[name] = value;
}

// The reference points into the vector, so adding or erasing a field can invalidate it.
std::string& Form::operator[](std::string_view name) {
    if (const auto found = find(name); found != end()) return found->second;
    return _fields.emplace_back(std::string(name), std::string()).second;
}

std::pair<Form::iterator, bool> Form::emplace(std::string name, std::string value) {
    if (const auto found = find(name); found != end()) return {found, false};
    _fields.emplace_back(std::move(name), std::move(value));
    return {std::prev(_fields.end()), true};
}

const std::string& Form::at(std::string_view name) const {
    const auto found = find(name);
    if (found == end()) throw std::out_of_range("the form has no field " + std::string(name));
    return found->second;
}

Form::iterator Form::find(std::string_view name) { return std::ranges::find(_fields, name, &value_type::first); }

Form::const_iterator Form::find(std::string_view name) const {
    return std::ranges::find(_fields, name, &value_type::first);
}

std::size_t Form::erase(std::string_view name) {
    return std::erase_if(_fields, [name](const value_type& field) { return field.first == name; });
}

Form Form::sorted() const {
    Form copy = *this;
    std::ranges::stable_sort(copy._fields, {}, &value_type::first);
    return copy;
}

Json Form::writeJson() const {
    Json object;
    for (const auto& [name, value] : _fields) object.set(name, Json::ofText(value));
    return object;
}

std::string percentEncode(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The range test keeps a locale from making `isalnum` accept a byte of a multi-byte
        // character: "é" in UTF-8 gives "%C3%A9".
        if ((byte < 0x80 && std::isalnum(byte)) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += fmt::format("%{:02X}", byte);
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        // Both digits must lie inside the text and be hexadecimal: "%41" gives "A", while "%4" and
        // "%4G" are copied as they stand.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string formText(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        // A field adds at least its "=", so an empty `out` means that none has been written yet.
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

Form parseForm(std::string_view text) {
    Form form;
    // Looking each name up in the form itself would take as many steps as it has fields, for each field.
    std::unordered_map<std::string, std::size_t> places;
    for (std::string& field : splitText(text, '&')) {
        if (field.empty()) continue;
        // Pluses are replaced, and the name is cut at the first "=", before decoding, so an
        // escaped %2B or %3D stays part of the text.
        std::ranges::replace(field, '+', ' ');
        const std::size_t equals = field.find('=');
        std::string name = percentDecode(field.substr(0, equals));
        std::string value = equals == std::string::npos ? "" : percentDecode(field.substr(equals + 1));
        // The map copies `name`, which can therefore still be moved below. The index is the place
        // a new field is about to take: in "a=1&b=2&a=3" the second "a" finds 0, which gives a=3,
        // b=2.
        const auto [place, added] = places.try_emplace(name, form._fields.size());
        if (added) {
            form._fields.emplace_back(std::move(name), std::move(value));
        } else {
            form._fields[place->second].second = std::move(value);
        }
    }
    return form;
}

std::size_t formFieldCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        // Empty pieces do not count, as `parseForm` skips them: "a=1&&b=2" gives 2. A repeated
        // name counts each time.
        count += end > start;
        start = end + 1;
    }
    return count;
}

Form formOf(const Json& object) {
    Form form;
    // `members` is empty for anything but an object, which then gives an empty form.
    for (const auto& [name, value] : object.members()) form[name] = fieldText(value);
    return form;
}

}  // namespace velmora
