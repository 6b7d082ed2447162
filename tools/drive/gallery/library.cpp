/*
 * Plays through the library: books are devoured into a goal book, then the shelf and the exchange
 * are shown, and a second page does the same for a player without books. Rows are named by the id
 * of the owned book, so helpers look the book up at the moment of the tap.
 */
#include "core/game_tables.h"
#include "data/book_data.h"
#include "data/squad_data.h"
#include "drive/gallery.h"
#include "rules/books.h"
#include "server/player.h"

namespace velmora {
namespace {

constexpr Id kBlueBook = 270302;

// Looks the book up by its config id, as its owned id is only given out when the page adds it.
PropInfoPtr blueBook() { return found(use<WareHouseData>().getUserPropByCfgId(kBlueBook), "blue book"); }

std::string rowOf(const PropInfoPtr& book) { return "book" + std::to_string(book->id); }

// The squad is checked first because it is dereferenced for the call; the outer check covers a
// place without a book.
PropInfoPtr firstPositionsBook() {
    return found(BookData::getSquadBook1(1, *found(SquadData::getSquadDataById(1), "squad")),
                 "book in the first place");
}

// Only books that are not equipped are considered, and quality 2 is taken as green.
PropList greenCandidates() {
    PropList green;
    for (const PropInfoPtr& book : use<BookData>().getUnEquipedBooks()) {
        if (book->staticData->quality == 2) green.push_back(book);
    }
    return green;
}

void playVeteran(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        // Raising the counter first gives the book an unused id and leaves the counter at the last
        // id handed out, so later items do not clash with it.
        player.prop.push_back(
            std::make_shared<PropRecord>(PropRecord{.id = ++player.lastOwnedId, .prop_id = kBlueBook, .amount = 1}));
    });
    game.tap("main_bookButton");
    game.wait(1);
    game.picture("devour-empty");

    game.tap("mGoalBtn");
    game.wait(0.5);
    game.picture("goal-picker");
    game.tap(rowOf(firstPositionsBook()));
    game.wait(0.5);
    game.picture("devour-goal");
    game.tap("mQuickBtn");
    game.picture("devour-quick-add");
    game.tap("mQuickBtn");

    game.tap("mMaterial1");
    game.wait(0.5);
    // The candidates are collected before the first tap, so tapping does not shift the indexes. At
    // most five are used, or fewer if the player has fewer.
    const PropList green = greenCandidates();
    for (std::size_t i = 0; i < 5 && i < green.size(); ++i) game.tap(rowOf(green[i]));
    game.picture("material-picker");
    game.tap("mCloseBtn");
    game.wait(0.5);
    game.picture("devour-preview");
    game.tap("mDevourBtn");
    game.picture("devour-effects");
    game.wait(1.5);
    game.picture("devour-done");

    game.tap("mMaterial1");
    game.wait(0.5);
    // The blue book added at the start is now the material, and this one brings up a warning where
    // the green ones did not.
    game.tap(rowOf(blueBook()));
    game.tap("mCloseBtn");
    game.tap("mDevourBtn");
    game.picture("devour-warning");
    game.tap("alertButton1");

    game.tap("mBtnBookStorage");
    game.wait(1.5);
    game.picture("shelf");
    game.tap("shelf" + std::to_string(firstPositionsBook()->id));
    game.wait(0.5);
    game.picture("detail");
    game.tapAt({40, 40});
    game.wait(0.5);

    game.tap("mBtnExchange");
    game.wait(1);
    game.picture("exchange");
    game.tap("exchange" + std::to_string(BookData::getExchangeCfgDatas().front()->id));
    game.wait(0.5);
    game.picture("exchange-alert");
}

/// A player who owns no book at all.
void playEmpty(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        // Books are recognised by the type in the config table alone, so any that are in use are
        // removed as well.
        std::erase_if(player.prop, [](const auto& item) {
            return gameData().requireProp(item->prop_id).ptype == GoodsTypeConstants::PROP_TYPE_11;
        });
    });
    game.tap("main_bookButton");
    game.wait(1);
    game.tap("mGoalBtn");
    game.wait(0.5);
    game.picture("goal-picker-empty");
    game.tap("mCloseBtn");
    game.tap("mBtnBookStorage");
    game.wait(1);
    game.picture("shelf-empty");
}

const GalleryPage veteran("library", Start::veteran, playVeteran);
const GalleryPage empty("library-empty", Start::veteran, playEmpty);

}  // namespace
}  // namespace velmora
