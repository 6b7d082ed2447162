// The bot at the forge and in the library.
#include <algorithm>
#include <ranges>

#include "core/user_data.h"
#include "data/book_data.h"
#include "data/game_config.h"
#include "data/squad_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "rules/books.h"
#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora::bot {
namespace {

/// Enough to raise a squad by a few levels a sitting, without spending the whole sitting at the anvil.
constexpr int kMostStrengthens = 40;
constexpr double kEffectSeconds = 1.6;
constexpr double kSlideSeconds = 0.5;
// Rounds of feeding in one sitting; each round chooses its goal and materials anew.
constexpr int kMostFeeds = 3;
constexpr std::size_t kMaterialsAtOnce = 5;
/// Books are few: each hero reads this many, and the rest are fed to them.
constexpr int kPlacedBooks = 2;
/// The forge refines blue pieces and better.
constexpr int kRefinableQuality = 3;

Amount owned(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }

PropList wornPieces() {
    PropList pieces;
    for (const StationedHero& stationed : SquadData::getPVStationedHeros()) {
        for (int slot = 1; slot <= kEquipSlots; ++slot) {
            // An empty slot gives null and is skipped, so the list holds only real pieces.
            if (PropInfoPtr piece = SquadData::getSquadEquip(stationed.pos, slot)) pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// The row for the next level gives the price, and its absence marks the top level. A piece may end
// one level above the player: at player level 20, a piece at 20 can still go to 21, but one at 21
// cannot. Stock and gold are read on each call, so the loop in strengthenEquipment stops when
// either runs short.
bool canStrengthen(const PropInfo& piece) {
    const int level = piece.dynamicData->strengthen;
    const EquipLevelUpConfig* step = EquipLevelUpData::getCfgDataByLevel(level + 1);
    return step && level <= userData().level && userData().gold >= step->gold &&
           owned(kStrengthenStoneId) >= step->stone;
}

// Always starts from the home screen, so it does not depend on what the forge showed last. The
// order matters: the tile opens a page, the equipment tab picks the list, and only then can the
// piece be tapped in it. The waits let each slide finish first.
void openForgeOn(Driver& game, std::string_view tab, std::string_view tile, const PropInfo& piece) {
    goHome(game);
    game.tap("mMainIntensify");
    game.settle();
    answerPrompts(game);
    if (!tab.empty()) game.tap(tab);
    game.settle();
    game.tap(tile);
    game.wait(kSlideSeconds);
    // Positions count from 0 and tabs from 1, so position 0 is under mEquipTab1.
    game.tap(outlet("mEquipTab", piece.staticData->position + 1));
    game.wait(kSlideSeconds);
    game.tap(outlet("owned", piece.id));
    game.wait(kSlideSeconds);
}

// The net sum of the changes: +12 and -5 give 7, and no changes give 0. It serves both to find the
// least refined piece and to judge a new result.
double gainOf(const std::vector<RefineAttr>& changes) {
    double gain = 0;
    for (const RefineAttr& change : changes) gain += change.v;
    return gain;
}

void openLibrary(Driver& game) {
    goHome(game);
    game.tap("main_bookButton");
    game.wait(kSlideSeconds);
    answerPrompts(game);
}

/// A free book that may go into that slot of the position.
PropInfoPtr bookFor(int pos, int slot) {
    // Takes the first book that is not placed anywhere and does not clash in quality with one
    // placed at this position; the order of the list decides, not the book's strength.
    for (const PropInfoPtr& book : BookData::getUserBooks(pos, slot)) {
        if (!BookData::isEquiped(book->id) && !BookData::isEquipedSameQuality(pos, slot, book->id)) return book;
    }
    return nullptr;
}

/// The placed book that most deserves to grow: the best, then the least grown.
PropInfoPtr bookToFeed() {
    PropList placed = filtered(BookData::getAllBooks(),
                               [](const PropInfoPtr& book) { return BookData::isEquiped(book->id) != nullptr; });
    if (placed.empty()) return nullptr;
    // The quality is negated so that the minimum favours the best: quality 4 at level 7 gives (-4,
    // 7) and beats (-3, 0), but loses to (-4, 2).
    return std::ranges::min(placed, {}, [](const PropInfoPtr& book) {
        return std::pair(-book->staticData->quality, book->dynamicData->strengthen);
    });
}

void chooseMaterials(Driver& game, const PropList& free) {
    game.tap("mMaterial1");
    game.wait(kSlideSeconds);
    // Only the first five free books are tried. One that cannot be tapped is passed over without a
    // substitute, so fewer than five may be chosen.
    for (const PropInfoPtr& book : free | std::views::take(kMaterialsAtOnce)) {
        if (game.canTap(outlet("book", book->id))) game.tap(outlet("book", book->id));
    }
    game.tap("mCloseBtn");
    game.wait(kSlideSeconds);
}

}  // namespace

void strengthenEquipment(Driver& game, Tally& tally) {
    if (userData().level < GameConfig::getUnlockStrongEquip()) return;
    int strengthens = 0;
    PropList pieces = wornPieces();
    // The weakest first, so that the squad's pieces rise together.
    std::ranges::sort(pieces, {}, [](const PropInfoPtr& piece) { return piece->dynamicData->strengthen; });
    // The order is fixed before the loop, and each piece is raised as far as it can go before the
    // next one's turn. The limit is shared: 35 steps on the first piece leave 5 for the rest.
    for (const PropInfoPtr& piece : pieces) {
        if (!canStrengthen(*piece) || strengthens >= kMostStrengthens) continue;
        openForgeOn(game, "", "mStrenTile", *piece);
        // The button is checked as well as the price, so the loop also ends when the screen does
        // not offer the step.
        while (canStrengthen(*piece) && strengthens < kMostStrengthens && game.canTap("mStrenButton")) {
            game.tap("mStrenButton");
            game.wait(kEffectSeconds);
            answerPrompts(game);
            ++strengthens;
        }
    }
    tally.strengthened += strengthens;
    goHome(game);
}

void refineEquipment(Driver& game, Tally& tally) {
    if (userData().level < GameConfig::getUnlockSuccinct() || owned(kRefineStoneId) < GameConfig::getSuccinctStone() ||
        userData().gold < GameConfig::getSuccinctGold())
        return;
    const PropList pieces = filtered(
        wornPieces(), [](const PropInfoPtr& piece) { return piece->staticData->quality >= kRefinableQuality; });
    if (pieces.empty()) return;
    // The piece whose refinements add up to the least is worked on, one piece a sitting.
    const PropInfoPtr piece =
        std::ranges::min(pieces, {}, [](const PropInfoPtr& piece) { return gainOf(piece->dynamicData->refine.attr); });
    openForgeOn(game, "mSuccinct", "mRefineTile", *piece);
    // A result still waiting from an earlier sitting is judged first, without paying for a new one
    // or counting it in the tally.
    if (piece->dynamicData->refine.tmp.empty()) {
        game.tap("mRefineLeft");
        game.wait(kSlideSeconds);
        answerPrompts(game);
        ++tally.refined;
    }
    // A result is kept when it adds more than it takes.
    game.tap(gainOf(piece->dynamicData->refine.tmp) > 0 ? "mRefineRight" : "mRefineLeft");
    game.wait(kSlideSeconds);
    answerPrompts(game);
    goHome(game);
}

void placeBooks(Driver& game) {
    if (userData().level < GameConfig::getUnlockBook()) return;
    for (const StationedHero& stationed : SquadData::getPVStationedHeros()) {
        for (const BookSlot& slot : BookData::getOpenedGrids() | std::views::take(kPlacedBooks)) {
            // Looked up again for each slot, so that a book placed in the round before is taken
            // into account.
            const SquadPtr position = SquadData::getSquadDataById(stationed.pos);
            if (!position || BookData::getSquadBook(slot.id, *position)) continue;
            const PropInfoPtr book = bookFor(stationed.pos, slot.id);
            if (!book) continue;
            // Costs little when the squad screen is still open, since visit then returns after
            // answering prompts.
            visit(game, kSquad);
            if (game.canTap("mBtnBook")) game.tap("mBtnBook");
            game.wait(kSlideSeconds);
            game.tap(outlet("heroItem", stationed.pos));
            game.wait(kSlideSeconds);
            taps(game, {outlet("mSlot", slot.id), outlet("owned", book->id), "mEquipBtn"});
            game.settle();
            answerPrompts(game);
        }
    }
}

void feedBooks(Driver& game, Tally& tally) {
    if (userData().level < GameConfig::getUnlockBookIntensify()) return;
    for (int feeds = 0; feeds < kMostFeeds; ++feeds) {
        // Both are read anew each round, because feeding uses up books and raises the goal's
        // level, which may make another book the better goal.
        const PropInfoPtr goal = bookToFeed();
        const PropList free = use<BookData>().getUnEquipedBooks();
        if (!goal || free.empty()) return;
        openLibrary(game);
        game.tap("mGoalBtn");
        game.wait(kSlideSeconds);
        game.tap(outlet("book", goal->id));
        game.wait(kSlideSeconds);
        game.tap("mQuickBtn");
        // The quick choice takes white books only; better ones are chosen by hand.
        if (!game.canTap("mDevourBtn")) chooseMaterials(game, free);
        // Still not tappable after choosing by hand means nothing can be fed, so the bot stops and
        // goes home.
        if (!game.canTap("mDevourBtn")) break;
        game.tap("mDevourBtn");
        game.settle();
        // The confirmation does not have to appear, so it is tapped only when it is there.
        if (game.canTap("alertButton1")) game.tap("alertButton1");
        game.wait(kSlideSeconds);
        answerPrompts(game);
        ++tally.booksFed;
    }
    goHome(game);
}

}  // namespace velmora::bot
