#pragma once

#include <optional>

#include "base/types.h"
#include "data/callback.h"

namespace velmora {

/// The diamonds that today's next purchase of energy costs; none when the price table has run out.
std::optional<Amount> nextEnergyPrice();

/// Buys energy at that price, books it and tells the player. Says whether the request went out.
bool requestBuyEnergy(Amount price, Callback<bool> done = {});

}  // namespace velmora
