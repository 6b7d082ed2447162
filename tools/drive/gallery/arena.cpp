#include "data/pvp_data.h"
#include "drive/gallery.h"
#include "modules/arena/exchange_shop.h"

namespace velmora {
namespace {

void chooseOpponent(Gallery& game, int place) {
    game.tapText(use<PvpData>().oppList().at(place - 1).name);
    game.wait(1);
}

const GalleryPage arena("arena", Start::veteran, [](Gallery& game) {
    game.tap("main_robButton");
    game.picture("waiting");
    game.wait(2);
    game.picture("ready");
    chooseOpponent(game, 2);
    game.picture("selected");
    game.tap("mRobWarTitleRob");
    game.wait(3);
    game.picture("fight");
});

const GalleryPage arenaPanels("arena-panels", Start::veteran, [](Gallery& game) {
    game.tap("main_robButton");
    game.wait(2);
    game.tap("mRobWarButtonRules");
    game.picture("rules");
    game.tap("closeButton");
    game.tap("mRobWarButtonShop");
    game.wait(1);
    game.picture("shop");
    game.tap("mCloseBtn");
    game.wait(1);
    game.tap("mRobWarButtonList");
    game.wait(6);
    game.picture("rankings");
    for (const char* tab : {"button_level", "button_power", "button_find"}) {
        game.tap(tab);
        game.wait(6);
        game.picture(tab);
    }
});

const GalleryPage olderShop("older-shop", Start::veteran, [](Gallery& game) {
    onAliveShopClicked();
    game.wait(1);
    game.picture("plunder");
    game.tap("mRefreshBtn");
    game.picture("refresh");
});

}  // namespace
}  // namespace velmora
