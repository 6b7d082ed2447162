#include <algorithm>

#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "host/scene/scroll_view.h"
#include "host/touch_dispatcher.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr std::size_t kPieces = 2000;
constexpr int kFramesToFill = 45;
constexpr int kDragFrames = 4;
constexpr int kDragsToTheEnd = 260;
constexpr float kDragLength = 420;

/// The slowest of the frames that follow an input, each stepped and drawn.
class Watch {
public:
    explicit Watch(Driver& game) : _game(game) {}

    void after(const std::function<void()>& input, int frames = kFramesToFill) {
        for (int frame = 0; frame < frames; ++frame) {
            _slowest = std::max(_slowest, millisecondsOf([&] {
                                    if (frame == 0) input();
                                    _game.step();
                                    _game.screen().draw();
                                }));
        }
    }

    void tap(std::string_view outlet) {
        const Point place = _game.node(outlet).worldBox().centre();
        after([place] {
            use<TouchDispatcher>().begin(place);
            use<TouchDispatcher>().end(place);
        });
    }

    /// Drags the list up, towards its end, a frame at a time.
    void dragUp(Point from) {
        use<TouchDispatcher>().begin(from);
        for (int frame = 1; frame <= kDragFrames; ++frame) {
            const Point to{from.x, from.y + kDragLength * static_cast<float>(frame) / kDragFrames};
            after([to] { use<TouchDispatcher>().move(to); }, 1);
        }
        after([from] { use<TouchDispatcher>().end({from.x, from.y + kDragLength}); }, 2);
    }

    double slowest() const { return _slowest; }

private:
    Driver& _game;
    double _slowest = 0;
};

/// Opens the forge with a piece, goes through the picker's tabs and to the end of its whole list, and opens the other
/// two pages with their pickers; answers with the slowest frame.
double slowestFrameOfAVisit(Driver& game) {
    Watch watch(game);
    const Id first = use<WareHouseData>().getEquipProps().back()->id;
    watch.after([first] {
        use<DialogManager>().popupUI({}, use<ForgeRoutes>().IntensifyLayer.getPopupParam({.propId = first}));
    });
    watch.tap("mStrenTile");
    for (const char* tab : {"mEquipTab2", "mEquipTab3", "mEquipTab4", "mEquipTab5", "mEquipTab1"}) watch.tap(tab);
    const Point middle = game.node("mScrollLayer").worldBox().centre();
    // Until the list stops moving: a drag that moves nothing would be a tap on a row.
    const auto& list = game.node("mScrollLayer").children().front()->as<ScrollView>();
    for (int drag = 0; drag < kDragsToTheEnd && list.offset().y < list.maxOffset().y - 1; ++drag) {
        watch.dragUp(middle);
        game.wait(1);
    }
    watch.after([] {
        use<TouchDispatcher>().begin({10, 10});
        use<TouchDispatcher>().end({10, 10});
    });
    for (const auto& [tab, tile] : {std::pair{"mBtntransfer", "mTrans1Tile"}, {"mSuccinct", "mRefineTile"}}) {
        watch.tap(tab);
        watch.tap(tile);
        watch.after([] {
            use<TouchDispatcher>().begin({10, 10});
            use<TouchDispatcher>().end({10, 10});
        });
    }
    switchToScreen({});
    game.settle();
    return watch.slowest();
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
