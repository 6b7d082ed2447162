#include "components/tile_list.h"
#include "core/game_tables.h"
#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "data/book_data.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr std::size_t kBooks = 2000;
constexpr int kFramesToFill = 45;

/// Opens the Library, runs both pickers and the shelf to their ends and shows the exchange tab; answers with the
/// slowest frame.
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
    const auto tap = [&game](std::string_view outlet) {
        return [&game, outlet] {
            const Point place = game.node(outlet).worldBox().centre();
            use<TouchDispatcher>().begin(place);
            use<TouchDispatcher>().end(place);
        };
    };
    const auto toTheEnd = [&game](std::string_view area) {
        return [&game, area] { game.node(area).children().at(0)->as<TileListBase>().moveToLast(); };
    };

    const std::string firstBook = "book" + std::to_string(BookData::getAllBooks().front()->id);
    watch([] { switchToScreen(use<ForgeRoutes>().BookIntensifyLayer.getPopupParam()); });
    watch(tap("mGoalBtn"));
    watch(tap(firstBook));
    for (const std::string_view picker : {"mGoalBtn", "mMaterial1"}) {
        watch(tap(picker));
        watch(toTheEnd("mScrollLayer"));
        watch(tap("mCloseBtn"));
    }
    watch(tap("mBtnBookStorage"));
    watch([&game] { game.node("mBookShelf").as<TileListBase>().moveToLast(); });
    watch(tap("mBtnExchange"));
    switchToScreen({});
    game.settle();
    return slowest;
}

const Benchmark library("library", [] {
    Driver game;
    game.editPlayer([](server::Player& player) {
        const auto& kinds = gameData().propsOfType(GoodsTypeConstants::PROP_TYPE_11);
        while (player.prop.size() < kBooks) {
            const Id kind = kinds[player.prop.size() % kinds.size()]->id;
            player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, kind, 1}));
        }
    });
    slowestFrameOfAVisit(game);  // Fills the caches.
    reportFigure("library_2000_books_slowest_frame_ms", slowestFrameOfAVisit(game));
});

}  // namespace
}  // namespace velmora
