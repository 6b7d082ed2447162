/*
 * Pictures the VIP gifts for a player in the middle levels and for one at the top, setting the
 * level and the gifts already taken before each opening.
 */
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "drive/gallery.h"
#include "server/player.h"

namespace velmora {
namespace {

void openVipGifts(Gallery& game) {
    switchToScreen(use<ShopRoutes>().VipGiftLayer.getPopupParam());
    game.settle();
}

void showVipGifts(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        player.vip = 5;
        player.pay_cash_count = 2400;
        player.vip_gift = {1, 2, 3};
    });
    openVipGifts(game);
    game.picture("list");
    game.tap(game.node("vipGift5").named("mBuyBtn"));
    game.picture("confirm");
    game.tapText("Back");
    // At VIP 5 the fifth gift gets as far as the confirmation, while the sixth is one level out of
    // reach.
    game.tap(game.node("vipGift6").named("mBuyBtn"));
    game.picture("too-low");

    game.editPlayer([](server::Player& player) {
        player.vip = 12;
        player.pay_cash_count = 45000;
        player.vip_gift = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    });
    openVipGifts(game);
    game.picture("top-level");
}

const GalleryPage vipGifts("vip-gift", Start::veteran, showVipGifts);

}  // namespace
}  // namespace velmora
