#pragma once

#include <cstdint>
#include <limits>

namespace velmora {

/// Any id: of a table row, of something owned, of a player.
using Id = std::int64_t;
/// Money, experience and item counts.
using Amount = std::int64_t;
using EpochSeconds = std::int64_t;

/// The sum, held at the ends of the range: a reply may name any amount.
constexpr Amount addHeld(Amount a, Amount b) {
    Amount sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<Amount>::max() : std::numeric_limits<Amount>::min();
}

}  // namespace velmora
