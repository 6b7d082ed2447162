#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The arena and the rankings.
struct ArenaRoutes {
    ScreenRoute<> PvpLayer;
    /// Opens over the home screen.
    void (*RankingListLayerEntry)() = notAvailable;
    /// Opens the shop of that ShopTypeConstants over the screen on show.
    void (*MineShop)(int mineShopType) = notAvailable;
};

}  // namespace velmora
