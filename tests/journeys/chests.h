#pragma once

#include "rules/constants.h"

namespace velmora {

/// The copper and silver chests and the keys that open them.
inline constexpr Id kCopperChest = kChestsAndKeys[0].first;
inline constexpr Id kCopperKey = kChestsAndKeys[0].second;
inline constexpr Id kSilverChest = kChestsAndKeys[1].first;
inline constexpr Id kSilverKey = kChestsAndKeys[1].second;
/// In diamonds, as the store sells it.
inline constexpr Amount kSilverKeyPrice = 40;

}  // namespace velmora
