#pragma once

#include "core/routes/route.h"

namespace velmora {

struct RankingListParam {
    /// The tab: 1 level, 2 power, 3 arena, 4 campaign stars.
    int selectIndex = 1;
};

/// The arena and the rankings.
struct ArenaRoutes {
    ScreenRoute<> PvpLayer;
    /// Opens over the screen on show.
    void (*RankingListLayerEntry)(const RankingListParam& param) = notAvailable;
    /// Opens the shop of that ShopTypeConstants over the screen on show.
    void (*MineShop)(int mineShopType) = notAvailable;
};

}  // namespace velmora
