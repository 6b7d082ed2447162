#pragma once

#include "base/types.h"

namespace velmora {

/// Offers one skill point. On a yes it closes and calls `confirmed`.
void askToBuySkillPoint(int boughtToday, Amount diamonds, void (*confirmed)());

}  // namespace velmora
