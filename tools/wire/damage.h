#pragma once

#include <string>

#include "base/form.h"
#include "base/random.h"

// Small damage to real samples: for the fuzz tests, and for the driver's line, which damages replies on their way.
namespace velmora {

/// Replaces, drops or repeats one value somewhere inside.
Json mutated(const Json& sample, Random& random);
/// Replaces or drops one field.
Form mutated(Form sample, Random& random);
/// Changes, inserts or cuts off a few bytes.
std::string mutatedBytes(std::string sample, Random& random);

}  // namespace velmora
