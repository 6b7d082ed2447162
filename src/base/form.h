#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/fields.h"

namespace velmora {

/// The fields of an HTTP form, sorted by name.
using Form = std::map<std::string, std::string, std::less<>>;

/// Percent-encodes all but the unreserved characters of RFC 3986.
std::string percentEncode(std::string_view text);
/// A broken escape stays as it is.
std::string percentDecode(std::string_view text);

/// "a=1&b=2", names and values percent-encoded.
std::string formText(const Form& form);
Form parseForm(std::string_view text);

/// One field for each member: numbers as they print, booleans as 1 or 0, lists joined by commas.
Form formOf(const Json& object);

template <detail::Record T>
Form toForm(const T& request) {
    return formOf(encode(request));
}

}  // namespace velmora
