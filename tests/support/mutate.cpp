#include "support/mutate.h"

#include <gtest/gtest.h>

namespace velmora {

std::uint64_t fuzzSeed() { return 1 + static_cast<std::uint64_t>(GTEST_FLAG_GET(random_seed)); }

}  // namespace velmora
