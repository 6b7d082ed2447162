#pragma once

#include "base/json.h"

namespace velmora {

/// The document with every key, signature, password and account id blanked, at any depth. For the log.
Json maskSecrets(const Json& document);

}  // namespace velmora
