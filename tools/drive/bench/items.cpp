#include "core/routes/items.h"
#include "core/screen_switch.h"
#include "data/static_data.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr std::size_t kItems = 2000;

/// Opens the warehouse and goes through its tabs; answers with the slowest frame.
double slowestFrameOfAVisit(Driver& game) {
    SlowestFrame frames(game);
    frames.watch([] { switchToScreen(use<ItemRoutes>().WareHouseLayer_V2.getPopupParam()); });
    for (const char* tab : {"mWarhouseButton2", "mWarhouseButton3", "mWarhouseButton1"}) frames.tap(tab);
    switchToScreen({});
    game.settle();
    return frames.milliseconds();
}

const Benchmark warehouse("warehouse", [] {
    Driver game;
    game.editPlayer([](server::Player& player) {
        const auto& kinds = PropData::getPropsCfgByType(GoodsTypeConstants::PROP_TYPE_3);
        while (player.prop.size() < kItems) {
            const Id kind = kinds[player.prop.size() % kinds.size()]->id;
            player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, kind, 1}));
        }
    });
    slowestFrameOfAVisit(game);  // Fills the caches.
    reportFigure("warehouse_2000_items_slowest_frame_ms", slowestFrameOfAVisit(game));
});

}  // namespace
}  // namespace velmora
