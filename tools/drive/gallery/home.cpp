/*
 * Walks the base of a veteran from one end to the other, opening its popups on the way, and shows
 * a newcomer's base with many activities running.
 */
#include "core/routes/home.h"

#include "data/activity_center_data.h"
#include "drive/gallery.h"
#include "server/player.h"

namespace velmora {
namespace {

void showBase(Gallery& game) {
    game.wait(3);
    game.picture("base");
    game.drag({900, 330}, {100, 330});
    game.tap("mMainLayerFlexButton");
    game.picture("far-end");
    game.tap("mGoldAddButton");
    game.picture("gold-hand");
    game.tap("mGoldHandSure");
    game.tap("mGoldHandClose");
    game.wait(2);
    game.tap("mTaskButton");
    game.picture("daily-quests");
    game.tap("mCloseTaskButton");
    game.tap("achieveSprite");
    game.picture("main-quests");
    game.tap("mTaskClaimButton");
    game.wait(1);
    game.picture("main-quest-claimed");
    game.tap("mCloseTaskButton");
    // The route is called directly here, where the other popups of this walk are opened by taps.
    use<HomeRoutes>().onFirstPayClicked();
    game.settle();
    game.picture("first-purchase");
}

/// A beginner's evening, with every activity running.
void showBusyEvening(Gallery& game) {
    game.advanceClock(9 * kSecondsPerHour);
    game.editPlayer([](server::Player& player) {
        player.level = 3;
        player.vip = 6;
        player.energy = 57;
        // The energy timestamp moves forward by the same nine hours as the clock. Otherwise those
        // hours would count as recovery time and the 57 set above would not stay.
        player.energy_time += 9 * kSecondsPerHour;
    });
    // The activities are given straight to the client's data, before the icons are pictured.
    use<ActivityCenterData>().requestInitCallback({{1}, {10}, {11}, {14}, {24}});
    game.picture("icons");
    game.tap("mGiftIcon");
    game.picture("gifts");
}

const GalleryPage home("home", Start::veteran, showBase);
const GalleryPage evening("home-evening", Start::newcomer, showBusyEvening);

}  // namespace
}  // namespace velmora
