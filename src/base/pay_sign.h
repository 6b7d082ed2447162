#pragma once

#include <string>
#include <string_view>

#include "base/form.h"

namespace velmora {

/// What a payment service signs, and what the game server checks: the HMAC of every field but `sign`, as a form.
std::string paySignature(std::string_view key, Form fields);

}  // namespace velmora
