#include <algorithm>

#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "host/scene/scroll_view.h"
#include "host/touch_dispatcher.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr std::size_t kPieces = 2000;
constexpr int kDragFrames = 4;
constexpr int kDragsToTheEnd = 260;
constexpr float kDragLength = 420;

/// Drags the list up, towards its end, a frame at a time.
void dragUp(SlowestFrame& frames, Point from) {
    use<TouchDispatcher>().begin(from);
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        const Point to{from.x, from.y + kDragLength * static_cast<float>(frame) / kDragFrames};
        frames.watch([to] { use<TouchDispatcher>().move(to); }, 1);
    }
    frames.watch([from] { use<TouchDispatcher>().end({from.x, from.y + kDragLength}); }, 2);
}

void tapBeside(SlowestFrame& frames) {
    frames.watch([] {
        use<TouchDispatcher>().begin({10, 10});
        use<TouchDispatcher>().end({10, 10});
    });
}

/// Opens the forge with a piece, goes through the picker's tabs and to the end of its whole list, and opens the other
/// two pages with their pickers; answers with the slowest frame.
double slowestFrameOfAVisit(Driver& game) {
    SlowestFrame frames(game);
    const Id first = use<WareHouseData>().getEquipProps().back()->id;
    frames.watch([first] {
        use<DialogManager>().popupUI({}, use<ForgeRoutes>().IntensifyLayer.getPopupParam({.propId = first}));
    });
    frames.tap("mStrenTile");
    for (const char* tab : {"mEquipTab2", "mEquipTab3", "mEquipTab4", "mEquipTab5", "mEquipTab1"}) frames.tap(tab);
    const Point middle = game.node("mScrollLayer").worldBox().centre();
    // Until the list stops moving: a drag that moves nothing would be a tap on a row.
    const auto& list = game.node("mScrollLayer").children().front()->as<ScrollView>();
    for (int drag = 0; drag < kDragsToTheEnd && list.offset().y < list.maxOffset().y - 1; ++drag) {
        dragUp(frames, middle);
        game.wait(1);
    }
    tapBeside(frames);
    for (const auto& [tab, tile] : {std::pair{"mBtntransfer", "mTrans1Tile"}, {"mSuccinct", "mRefineTile"}}) {
        frames.tap(tab);
        frames.tap(tile);
        tapBeside(frames);
    }
    switchToScreen({});
    game.settle();
    return frames.milliseconds();
}

const Benchmark forge("forge", [] {
    Driver game;
    game.editPlayer([](server::Player& player) {
        const auto& kinds = PropData::getPropsCfgByType(GoodsTypeConstants::PROP_TYPE_3);
        while (player.prop.size() < kPieces) {
            const Id kind = kinds[player.prop.size() % kinds.size()]->id;
            player.prop.push_back(std::make_shared<PropRecord>(
                PropRecord{++player.lastOwnedId, kind, 1, static_cast<int>(player.prop.size() % 40)}));
        }
    });
    slowestFrameOfAVisit(game);  // Fills the caches.
    reportFigure("forge_2000_pieces_slowest_frame_ms", slowestFrameOfAVisit(game));
});

}  // namespace
}  // namespace velmora
