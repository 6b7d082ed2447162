/*
 * Splits the name list that VELMORA_FIELDS makes, one name per call: "prop_id, class_" yields
 * prop_id, then class, and leaves the list empty.
 */
#include "base/fields.h"

namespace velmora::detail {

std::string_view takeFieldName(std::string_view& names) {
    const std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    while (name.starts_with(' ')) name.remove_prefix(1);
    while (name.ends_with(' ') || name.ends_with('_')) name.remove_suffix(1);
    return name;
}

}  // namespace velmora::detail
