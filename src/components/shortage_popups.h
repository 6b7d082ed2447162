#pragma once

#include <functional>

#include "core/routes/route.h"

namespace velmora {

/// Offers the recharge store, with the first-purchase gift to a player who has never paid. Going there leaves whatever
/// is on show, panels included, so callers need prepare nothing; declining changes nothing.
/// `okCallback` runs when the player has chosen to go, before the screen is left.
void DiamondNeedPopup(std::function<void()> okCallback = {});

/// For a screen that must know when the player declines. Without `cancel` nothing shows.
void DiamondNeedPopup1(ExitFunc exit, std::function<void()> cancel);

/// Offers the gold hand.
void GoldNeedPopup();

}  // namespace velmora
