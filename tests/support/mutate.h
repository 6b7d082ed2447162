#pragma once

#include <cstdint>

// The damage itself is in wire/damage.h.
namespace velmora {

/// Run with --gtest_random_seed=N for other damage than CI's.
std::uint64_t fuzzSeed();

}  // namespace velmora
