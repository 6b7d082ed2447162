/*
 * Pictures the campaign map for three players: a newcomer, a veteran with an airdrop and an elite
 * stage to sweep, and one who has reached the last city. Where the starting account does not
 * suffice, the script edits the server's player before it opens the map. From there each page
 * opens a panel, pictures it and closes it again, so that the next tap reaches the map.
 */
#include "rules/campaign.h"
#include "core/game_tables.h"
#include "drive/gallery.h"
#include "rules/constants.h"
#include "server/player.h"

namespace velmora {
namespace {

void openMap(Gallery& game) {
    game.tap("main_helicopterButton");
    game.wait(2);
}

// The wait comes between the tap and the picture. Its default of zero suits panels that need no
// extra time, while city changes pass one or two seconds.
void tapAndShow(Gallery& game, std::string_view outlet, std::string_view picture, double seconds = 0) {
    game.tap(outlet);
    game.wait(seconds);
    game.picture(picture);
}

const GalleryPage firstCity("campaign-start", Start::newcomer, [](Gallery& game) {
    openMap(game);
    game.picture("map");
    tapAndShow(game, "mTreasure3", "chest-contents");
    game.tap("mGoodsCloseBtn");
    tapAndShow(game, "locked100104", "locked");
    game.tap("doneButton");
    tapAndShow(game, "stage100102", "panel");
    game.tap("mStageCloseBtn");
    tapAndShow(game, "mEnergyBuyBtn", "buy-energy");
});

const GalleryPage laterCities("campaign-veteran", Start::veteran, [](Gallery& game) {
    // Gives the limited stage one try and an end 20000 seconds ahead of the game's clock, about
    // five and a half hours. The loop raises stage 100151 to three stars only if the player
    // already has a record of it.
    game.editPlayer([&](server::Player& player) {
        player.limit_pve = {{.id = 300006, .n = 1}};
        player.limitedStageEnds[300006] = game.clock().now() + 20000;
        for (const PassPtr& record : player.pve_pass) {
            if (record->id == 100151) record->star = 3;
        }
    });
    openMap(game);
    game.picture("map");
    tapAndShow(game, "mLimitBattleBtn", "airdrop");
    game.tap("mLImitCloseBtn");
    tapAndShow(game, "mBtnEcs", "elite", 2);
    tapAndShow(game, "city1001", "elite-won", 2);
    tapAndShow(game, "stage100151", "elite-panel");
    tapAndShow(game, "button2", "sweep");
    game.wait(2);
    game.picture("sweep-done");
    game.tap("mFarmResultClose");
    tapAndShow(game, "button3", "buy-tries");
});

/// A player near the top level, who has won every stage before the last city.
const GalleryPage roadEnd("campaign-road-end", Start::veteran, [](Gallery& game) {
    const Id lastCity = gameData().pvescene.back().id;
    game.editPlayer([lastCity](server::Player& player) {
        player.level = HERO_MAX_LEVEL - 1;
        // Both lists are emptied first, so the records built below are the only ones and none
        // appears twice.
        player.pve_scene.clear();
        player.pve_pass.clear();
        for (const SceneConfig& city : gameData().pvescene) player.pve_scene.push_back({.id = city.id, .state = 1});
        for (const PassConfig& stage : gameData().pvepass) {
            // Stages that are not on the map get no record, and those of the last city are left
            // out, so that city is still to be won.
            if (!isOnTheMap(stage) || stage.scene_id == lastCity) continue;
            // Only rated stages carry stars, so a finished stage without a rating is stored with 0
            // instead of 3.
            player.pve_pass.push_back(std::make_shared<PassRecord>(
                PassRecord{stage.id, stage.scene_id, PVE_STAGE_STATE_FINISH, isRatedStage(stage) ? 3 : 0}));
        }
        // Stage ids are built from the city id: city 1001 would give 100101, its first stage. That
        // one stage is added as open, which makes it the player's current place on the road.
        player.pve_id = lastCity * 100 + 1;
        player.pve_pass.push_back(
            std::make_shared<PassRecord>(PassRecord{player.pve_id, lastCity, PVE_STAGE_STATE_OPEN}));
    });
    openMap(game);
    game.picture("map");
    tapAndShow(game, "mLeftInvitation", "first-cities", 1);
    tapAndShow(game, "city1012", "long-road", 2);
    tapAndShow(game, "mBtnEcs", "long-road-elite", 2);
});

}  // namespace
}  // namespace velmora
