#pragma once

#include <cstdint>

namespace velmora {

/// Any id: of a table row, of something owned, of a player.
using Id = std::int64_t;
/// Money, experience and item counts.
using Amount = std::int64_t;
using EpochSeconds = std::int64_t;

}  // namespace velmora
