#include "components/tile_list.h"
#include "core/game_tables.h"
#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "data/book_data.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr std::size_t kBooks = 2000;

/// Opens the Library, runs both pickers and the shelf to their ends and shows the exchange tab; answers with the
/// slowest frame.
double slowestFrameOfAVisit(Driver& game) {
    SlowestFrame frames(game);
    const auto toTheEnd = [&game](std::string_view list) {
        return [&game, list] { game.node(list).as<TileListBase>().moveToLast(); };
    };
    const std::string firstBook = "book" + std::to_string(BookData::getAllBooks().front()->id);
    frames.watch([] { switchToScreen(use<ForgeRoutes>().BookIntensifyLayer.getPopupParam()); });
    // The first book becomes the goal; the others are its materials.
    frames.tap("mGoalBtn");
    frames.tap(firstBook);
    for (const std::string_view picker : {"mGoalBtn", "mMaterial1"}) {
        frames.tap(picker);
        frames.watch(toTheEnd("mBookList"));
        frames.tap("mCloseBtn");
    }
    frames.tap("mBtnBookStorage");
    frames.watch(toTheEnd("mBookShelf"));
    frames.tap("mBtnExchange");
    switchToScreen({});
    game.settle();
    return frames.milliseconds();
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
