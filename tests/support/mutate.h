#pragma once

#include <string>

#include "base/form.h"
#include "base/random.h"

// Small damage to real samples, for fuzzing. Run with --gtest_random_seed=N for other damage than CI's.
namespace velmora {

std::uint64_t fuzzSeed();

/// Replaces, drops or repeats one value somewhere inside.
Json mutated(const Json& sample, Random& random);
/// Replaces or drops one field.
Form mutated(Form sample, Random& random);
/// Changes, inserts or cuts off a few bytes.
std::string mutatedBytes(std::string sample, Random& random);

}  // namespace velmora
