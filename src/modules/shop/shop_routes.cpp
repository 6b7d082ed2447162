/*
 * Connects the shop's screens to the shared route tables. wireShopRoutes stores their exit and
 * enter functions in ShopRoutes and puts named openers into OpenRoutes. Several openers read
 * ShopRoutes back when they run, not when they are added, so the routes have to be filled before
 * such an opener is called.
 */
#include "modules/shop/shop_routes.h"

#include "core/routes/home.h"
#include "core/routes/open.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "modules/shop/mall_screen.h"
#include "modules/shop/store_screen.h"
#include "modules/shop/supply_exchange.h"
#include "modules/shop/vip_gift_screen.h"
#include "modules/shop/week_sign_in.h"

namespace velmora {
namespace {

void openMall() {
    use<DialogManager>().popupUI(use<HomeRoutes>().MainLayer.getPopupParam(),
                                 use<ShopRoutes>().MallLayer.getPopupParam());
}

void openStore(int startIndex) {
    switchToScreen(use<ShopRoutes>().ShopMainLayer.getPopupParam({.startIndex = startIndex}));
}

// The gift table is put in place first, because the screen builds its rows from it as it opens.
void enterVipGifts() {
    setDataFromServerVGL();
    VipGiftLayerEnter();
}

}  // namespace

void wireShopRoutes() {
    auto& routes = use<ShopRoutes>();
    routes.ShopMainLayer = {ShopMainLayerExit, ShopMainLayerEnter};
    routes.MallLayer = {MallLayerExit, MallLayerEnter};
    routes.SignInLayerEnter = [] {
        initSignInInfoSIL();
        SignInLayerEnter();
    };

    routes.VipGiftLayer = {VGLLayerExit, enterVipGifts};
    routes.openSupplyExchange = openSupplyExchange;

    auto& open = use<OpenRoutes>();
    // Start index 0 shows the packs tab of the store, 1 its VIP tab.
    open.add("store", [] { openStore(0); });
    open.add("store-vip", [] { openStore(1); });
    open.add("mall", openMall);
    open.add("weekly-sign-in", [] { use<HomeRoutes>().onDailyMaketClicked(); });
    open.add("supply-exchange", openSupplyExchange);
    open.add("vip-gift", [] { switchToScreen(use<ShopRoutes>().VipGiftLayer.getPopupParam()); });
}

}  // namespace velmora
