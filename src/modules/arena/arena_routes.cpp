/*
 * Fills the shared route tables with the arena's entry points, so that callers need only the
 * tables. PvpLayer itself opens the leaderboard and the shop through ArenaRoutes, so this must
 * have run before its buttons are used.
 */
#include "modules/arena/arena_routes.h"

#include "core/routes/arena.h"
#include "core/routes/open.h"
#include "core/screen_switch.h"
#include "modules/arena/arena_layer.h"
#include "modules/arena/exchange_shop.h"
#include "modules/arena/ranking_list.h"

namespace velmora {

void wireArenaRoutes() {
    auto& routes = use<ArenaRoutes>();
    routes.PvpLayer = {PvpLayerExit, PvpLayerEnter};
    routes.RankingListLayerEntry = RankingListLayerEntry;
    routes.MineShop = MineShop;
    auto& open = use<OpenRoutes>();
    open.add("arena", [] { use<DialogManager>().popupUI({}, PvpLayer::getPopupParam()); });
    open.add("rankings", [] { RankingListLayerEntry({}); });
    // The older form of the exchange shops, which no button opens.
    open.add("older-arena-shop", onPvpShopClicked);
    open.add("older-plunder-shop", onAliveShopClicked);
}

}  // namespace velmora
