#include "drive/gallery.h"
#include "server/player.h"

namespace velmora {
namespace {

void openMap(Gallery& game) {
    game.tap("main_helicopterButton");
    game.wait(2);
}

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

}  // namespace
}  // namespace velmora
