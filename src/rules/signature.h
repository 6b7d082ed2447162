#pragma once

#include <string>
#include <string_view>

#include "base/form.h"

namespace velmora {

/// The `sig` of a request: the HMAC of its path, "&" and every field but `sig` itself, sorted by name.
std::string requestSignature(std::string_view key, std::string_view path, Form fields);

}  // namespace velmora
