/*
 * Pictures the squad screen for a veteran and for a newcomer, and another player's squad as a
 * leaderboard would show it. The first two open the screen through openSquad and go through its
 * tabs, with showPopup for whatever opens over a tab. The third has no screen to start from, so it
 * asks the server for a player and then for that player's squad.
 */
#include <algorithm>

#include "core/routes/squads.h"
#include "core/screen_switch.h"
#include "drive/gallery.h"
#include "link/requests.h"
#include "rules/api/arena.h"
#include "rules/api/rank.h"
#include "server/player.h"

namespace velmora {
namespace {

void openSquad(Gallery& game) {
    switchToScreen(use<SquadRoutes>().SquadsLayer.getPopupParam());
    game.wait(1);
}

// Leaves the screen below as it was, so calls can follow one another. The popup has to close by
// mCloseBtn, which is why the hero detail is handled apart.
void showPopup(Gallery& game, std::string_view button, const std::string& picture) {
    game.tap(button);
    game.picture(picture);
    game.tap("mCloseBtn");
}

void playVeteran(Gallery& game) {
    openSquad(game);
    game.picture("positions");
    game.tap("mDetailBtn");
    game.picture("hero-detail");
    game.tap("mHeroDetailCloseBtn");
    game.tap("mBtnEquip");
    game.wait(0.5);
    game.picture("equipment");
    showPopup(game, "mSlot1", "equipment-picker");
    showPopup(game, "mSuitBtn", "suit");
    // The same name opened the hero detail on the first tab, so the tab on show decides what this
    // tap brings up.
    showPopup(game, "mDetailBtn", "attributes");
    game.tap("mBtnBook");
    game.wait(0.5);
    game.picture("books");
    showPopup(game, "mSlot3", "book-picker");
    game.tap("mBtnSquads");
    game.tap("mChangeBtn");
    game.picture("chooser");
}

void playNewcomer(Gallery& game) {
    game.editPlayer([](server::Player& player) { player.level = 12; });
    openSquad(game);
    game.picture("positions");
    game.tap("mBtnEquip");
    game.wait(0.5);
    game.picture("equipment");
    showPopup(game, "mSlot1", "picker");
    showPopup(game, "mSuitBtn", "suit");
}

/// The strongest other player's, as the leaderboards open it.
void playOtherSquad(Gallery& game) {
    sendRequestToServerPost(PowerRankRequest{}, [&game](const auto& board) {
        const auto& rows = board.data.list;
        const auto other = std::ranges::find_if(rows, [&game](const RankEntry& row) { return row.uid != game.uid(); });
        if (other == rows.end()) return;
        // The name is copied because the row belongs to the first reply, while this callback runs
        // on the second.
        sendRequestToServerPost(ArenaTeamRequest{other->uid}, [name = other->name](const auto& reply) {
            if (reply.ok()) use<SquadRoutes>().OtherSquadsHeroShowLayerEntry(reply.data, name);
        });
    });
    game.untilShown("playerName");
    game.wait(1);
    game.picture("equipment");
    game.tap("mToggleBtn");
    game.picture("books");
}

const GalleryPage veteran("squads", Start::veteran, playVeteran);
const GalleryPage newcomer("squads-early", Start::newcomer, playNewcomer);
const GalleryPage other("squads-other", Start::veteran, playOtherSquad);

}  // namespace
}  // namespace velmora
