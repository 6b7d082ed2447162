#include "core/routes/squads.h"
#include "core/screen_switch.h"
#include "data/pvp_data.h"
#include "drive/gallery.h"
#include "link/requests.h"
#include "rules/api/arena.h"
#include "server/player.h"

namespace velmora {
namespace {

void openSquad(Gallery& game) {
    switchToScreen(use<SquadRoutes>().SquadsLayer.getPopupParam());
    game.wait(1);
}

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

/// A rival's, as a row of the leaderboards opens it.
void playOtherSquad(Gallery& game) {
    use<PvpData>().requestInit();
    game.settle();
    const OpponentRecord& rival = use<PvpData>().oppList().at(0);
    sendRequestToServerPost(ArenaTeamRequest{rival.uid}, [name = rival.name](const auto& reply) {
        if (reply.ok()) use<SquadRoutes>().OtherSquadsHeroShowLayerEntry(reply.data, name);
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
