#include "drive/gallery.h"
#include "server/player.h"

namespace velmora {
namespace {

/// The goods whose limit wordings need a purchase before they show: the recruit card, bought once of once, and
/// the strong tonic, bought once today of three a day and ten in all.
constexpr Id kOnceOnly = 6;
constexpr Id kDailyAndTotal = 3;

void showMall(Gallery& game) {
    game.editPlayer([](server::Player& player) {
        player.mallTotals = {{kOnceOnly, 1}, {kDailyAndTotal, 1}};
        player.limit.shopnew = {{kOnceOnly, 1}, {kDailyAndTotal, 1}};
    });
    game.tap("mMainShop");
    game.picture("items");
    game.drag({480, 160}, {480, 520});
    game.picture("items-end");
    game.tap("goods1");
    // The tonic's, the first row that is still on sale.
    game.tap(*game.findAll("mBuyBtn").at(1));
    game.tap("mMaxButton");
    game.picture("buy");
    game.tap("mBoardClose");
    game.tap("mVipBtn");
    game.picture("vip");
    game.tap("goods10");
    game.picture("detail");
    game.tap("mGoodsCloseBtn");
    game.tap("mGiftBtn");
    game.picture("gifts");
}

const GalleryPage mall("mall", Start::veteran, showMall);

}  // namespace
}  // namespace velmora
