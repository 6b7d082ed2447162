#include "core/routes/shop.h"
#include "drive/gallery.h"
#include "host/native/pretend_sdk.h"
#include "server/player.h"

namespace velmora {
namespace {

void showStore(Gallery& game) {
    game.tap("mChargeButton");
    game.wait(2);
    game.picture("packs");
    game.tap("mSMLVipBtn");
    game.picture("vip");
}

/// A month card with days left, and the highest VIP level.
void showRichStore(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        player.vip = 12;
        player.pay_cash_count = 41'000;
        player.vip_card_time = 12;
        player.cash = 250'000;
    });
    game.tap("mChargeButton");
    game.wait(2);
    game.picture("packs");
    game.tap("mSMLVipBtn");
    game.picture("vip");
}

/// Each paying edition's own pay screen, and what it says when the server turns a payment down.
void showPayScreen(Gallery& game) {
    game.tap("mChargeButton");
    game.wait(2);
    game.tapText("Exchange");
    game.untilShown("mPayButton", 5);
    game.picture("sheet");
    use<PretendSdk>().payScreen().showNotCharged([] {});
    game.picture("not-charged");
}

const GalleryPage store("store", Start::veteran, showStore);
const GalleryPage rich("store-top-vip", Start::veteran, showRichStore);
const GalleryPage tavro("store-pay-tavro", Start::veteran, showPayScreen, "SDK_TAVROMEN_ANDROID");
const GalleryPage geld("store-pay-geld", Start::veteran, showPayScreen, "SDK_GELD_ANDROID");
const GalleryPage nusk("store-pay-nusk", Start::veteran, showPayScreen, "SDK_NUSK_ANDROID");
const GalleryPage lorvik("store-pay-lorvik", Start::veteran, showPayScreen, "SDK_LORVIK_ANDROID");

}  // namespace
}  // namespace velmora
