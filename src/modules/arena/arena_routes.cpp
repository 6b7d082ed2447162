#include "modules/arena/arena_routes.h"

#include "core/routes/arena.h"
#include "modules/arena/arena_layer.h"
#include "modules/arena/exchange_shop.h"
#include "modules/arena/ranking_list.h"

namespace velmora {

void wireArenaRoutes() {
    auto& routes = use<ArenaRoutes>();
    routes.PvpLayer = {PvpLayerExit, PvpLayerEnter};
    routes.RankingListLayerEntry = RankingListLayerEntry;
    routes.MineShop = MineShop;
}

}  // namespace velmora
