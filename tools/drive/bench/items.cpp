#include "core/routes/items.h"
#include "core/screen_switch.h"
#include "data/static_data.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr std::size_t kItems = 2000;
constexpr int kFramesToFill = 45;

/// Opens the warehouse and goes through its tabs; answers with the slowest frame.
double slowestFrameOfAVisit(Driver& game) {
    double slowest = 0;
    const auto watch = [&](const std::function<void()>& input) {
        for (int frame = 0; frame < kFramesToFill; ++frame) {
            slowest = std::max(slowest, millisecondsOf([&] {
                                   if (frame == 0) input();
                                   game.step();
                                   game.screen().draw();
                               }));
        }
    };
    watch([] { switchToScreen(use<ItemRoutes>().WareHouseLayer_V2.getPopupParam()); });
    for (const char* tab : {"mWarhouseButton2", "mWarhouseButton3", "mWarhouseButton1"}) {
        const Point place = game.node(tab).worldBox().centre();
        watch([place] {
            use<TouchDispatcher>().begin(place);
            use<TouchDispatcher>().end(place);
        });
    }
    switchToScreen({});
    game.settle();
    return slowest;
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
