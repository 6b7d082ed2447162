/*
 * Turns a posted form into a typed request, or throws a Refusal at the first field that does not
 * fit. readRequest walks the request's own fields and hands each text it finds to readField, which
 * picks the parsing by C++ type and calls itself for what optionals, lists and enums hold.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/form.h"
#include "base/text.h"
#include "server/refusal.h"

namespace velmora::server {

/// Unlike `decode`, this forgives nothing: a number that is negative, too large or no number at all is refused.
template <class T>
T readField(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (detail::kIs<T, std::optional>) {
        // Once sent, an optional field must parse like any other; only its absence leaves it
        // unset.
        return readField<typename T::value_type>(text);
    } else if constexpr (detail::kIs<T, std::vector>) {
        T items;
        // One bad item refuses the whole list, as -1 does in "3,-1" for integers.
        for (const std::string& item : splitText(text, ',')) items.push_back(readField<typename T::value_type>(item));
        return items;
    } else if constexpr (std::is_same_v<T, bool>) {
        require(text == "0" || text == "1", ErrorCode::badRequest);
        return text == "1";
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(readField<std::underlying_type_t<T>>(text));
    } else if constexpr (std::is_floating_point_v<T>) {
        const auto value = parseNumber(text);
        require(value && *value >= 0, ErrorCode::badRequest);
        return *value;
    } else {
        const auto value = parseInteger(text);
        // Checked before the cast: 3000000000 for a 32-bit int is refused, not wrapped to a
        // negative.
        require(value && *value >= 0 && std::in_range<T>(*value), ErrorCode::badRequest);
        return static_cast<T>(*value);
    }
}

/// Every field but the optional ones must be there.
template <class Request>
Request readRequest(const Form& form) {
    Request request;
    request.visitFields([&form]<class T>(std::string_view name, T& field) {
        if (const auto sent = form.find(name); sent != form.end()) {
            field = readField<T>(sent->second);
        } else {
            require(detail::kIs<T, std::optional>, ErrorCode::badRequest);
        }
    });
    return request;
}

}  // namespace velmora::server
