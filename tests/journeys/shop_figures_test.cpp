#include <gtest/gtest.h>

#include "core/routes/shop.h"
#include "drive/driver.h"
#include "host/scene/scroll_view.h"
#include "support/figures.h"

namespace velmora {
namespace {

TEST(ShopFigures, TheMallsRowsStandOneUnderAnother) {
    Driver game;
    game.tap("mMainShop");
    const Node& rows = *game.node("goods1").parent();
    const float count = static_cast<float>(rows.children().size());
    EXPECT_EQ(rows.size().height, count * 117 + 50);
    expectFigures(game, {
                            // The first row at the top, the list 50 taller than its rows.
                            {"goods1", 0, rows.size().height - 117, 800, 117, 0, kLowerLeft, 1},
                            {"mIcon", 45, 45, 134, 134, 0, kMiddle, 0.6F},
                            {"mPriceIcon", 10, 13, 40, 40, 0, kMiddle, 0.5F},
                            {"mPrice", 41.7F, 13, 0, 0, 18, kMiddle, 1},
                            {"mDesc", 120, 77, 390, 100, 20, {0, 1}, 1},
                            {"mBuyBtn", 780, 58.5F, 115, 115, 0, {1, 0.5F}, 1},
                        });
}

TEST(ShopFigures, APacksContentsAreListedAtTheirIconsScale) {
    Driver game;
    game.tap("mMainShop");
    game.tap("mVipBtn");
    game.tap(game.node("goods10").named("mRowButton"));
    game.wait(1);
    expectFigures(game, {
                            {"mGoodsBoard", 480, 320, 415, 482, 0, kMiddle, 1},
                            {"mGoodsList", 207.5F, 30, 377, 380, 0, {0.5F, 0}, 1},
                            {"mGoodsCloseBtn", 401, 468, 56, 56, 0, kMiddle, 1},
                            {"mIcon", 8, 52, 80, 80, 0, {0, 0.5F}, 0.7F},
                            {"mName", 72, 96, 0, 0, 26, {0, 1}, 1},
                            {"mDesc", 72, 64, 300, 60, 20, {0, 1}, 1},
                        });
}

TEST(ShopFigures, TheStoresPrivilegesFillTheirView) {
    Driver game;
    game.tap("mChargeButton");
    game.tap("mSMLVipBtn");
    expectFigures(game, {{"mSMLVipView", 0, 0, 820, 500, 0, kLowerLeft, 1}});
}

// The exchange's list is a full 600 high, taller than the room under the title bar: it starts below the bar, so
// that its first row shows whole, and its last rows clear the window's foot once it is scrolled to its end.
TEST(ShopFigures, TheSupplyListShowsItsFirstRowBelowTheBarAndItsLastAboveTheFoot) {
    Driver game;
    use<ShopRoutes>().openSupplyExchange();
    game.settle();
    auto& list = game.node("mSupplyList").as<ScrollView>();
    const float height = list.contentSize().height;
    expectFigures(game, {
                            {"mSplyMLBMScrollLayer", 424, 612, 800, 600, 0, {0.5F, 1}, 1},
                            {"mSupplyList", 0, 0, 800, 600, 0, kLowerLeft, 1},
                            {"supply1", 0, height - 190, 800, 190, 0, kLowerLeft, 1},
                        });
    constexpr float kBarFoot = 640 - 72;
    const Rect first = game.node("supply1").worldBox();
    EXPECT_LE(first.top(), kBarFoot);
    EXPECT_GE(first.y, 0);

    list.setOffset({0, list.maxOffset().y});
    const Node& rows = list.container();
    const Rect last = rows.children().back()->worldBox();
    EXPECT_GE(last.y, 0);
    EXPECT_LE(last.top(), kBarFoot);
}

}  // namespace
}  // namespace velmora
