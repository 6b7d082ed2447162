/*
 * Plays the VIP gift list through a driven game. The fixture edits the server's player before it
 * switches to the list, so a test chooses its player's state first and then acts by taps. Results
 * are read from the screen, from the client's user data and from the saved player, while the
 * recorded gift/vip requests tell whether a purchase went out at all.
 */
#include <gmock/gmock.h>

#include "core/colors.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/progress_bar.h"
#include "server/player.h"

namespace velmora {
namespace {

class VipGifts : public testing::Test {
protected:
    // The edit must come before the switch, since the list opens on the player's state; settling
    // lets the opening end before a test looks for rows.
    void open(const std::function<void(server::Player&)>& edit) {
        game.editPlayer(edit);
        switchToScreen(use<ShopRoutes>().VipGiftLayer.getPopupParam());
        game.settle();
    }

    // A row carries its level in its name, so a bought gift shows as a name that is no longer
    // found.
    bool listed(int level) const { return game.find("vipGift" + std::to_string(level)) != nullptr; }
    void tapBuy(int level) { game.tap(game.node("vipGift" + std::to_string(level)).named("mBuyBtn")); }

    Driver game;
};

TEST_F(VipGifts, AGiftIsBoughtOnceFromItsLevelOn) {
    // The row at 4 has the price of level 5's gift: buying that one below brings the cash to
    // exactly 0.
    const Amount price = gameData().vipgift.at(4).price;
    open([price](server::Player& player) {
        player.vip = 5;
        player.vip_gift = {1, 2, 3};
        player.cash = price;  // Exactly enough.
    });
    EXPECT_FALSE(listed(3));
    EXPECT_TRUE(listed(4) && listed(12));

    // Level 6 is above the player's 5, so the tap only brings the message with the wanted level in
    // it.
    tapBuy(6);
    EXPECT_TRUE(game.shows(Util::getLan("VGL_NOT_ENF") + "6" + Util::getLan("VGL_DESC_1")));
    tapBuy(5);
    game.tapText(Util::getLan("BUTTON_DONE"));
    EXPECT_FALSE(listed(5));
    EXPECT_EQ(use<PlayerData>().getCash(), 0);
    EXPECT_EQ(game.textOf("mVGLDiamondCount"), "0");
    EXPECT_THAT(userData().vip_gift, testing::ElementsAre(1, 2, 3, 5));
    EXPECT_THAT(game.savedPlayer().vip_gift, testing::ElementsAre(1, 2, 3, 5));
    game.expectSameAsServer();

    // Level 4 is allowed but the cash is gone, so confirming leads to the question about diamonds,
    // and the one request counted is still that of level 5.
    tapBuy(4);
    game.tapText(Util::getLan("BUTTON_DONE"));
    EXPECT_TRUE(game.shows(Util::getLan("Desc_SureGotoDiamond")));
    EXPECT_EQ(game.requests("gift/vip").size(), 1U);
    game.tapText(Util::getLan("BUTTON_BACK"));

    game.tap("mVGLDoneBtn");
    EXPECT_TRUE(game.find("main_helicopterButton"));
}

TEST_F(VipGifts, TheTitleTheBackButtonAndEachRowTakeTheButtonColour) {
    open([](server::Player& player) { player.vip = 3; });
    EXPECT_EQ(game.textOf("mVGLTitleStr"), "VIP" + Util::getLan("vip_desc_gift_tail"));
    EXPECT_EQ(game.node("mVGLTitleStr").color(), COLOR_BUTTON_NORMAL);
    auto& back = game.node("mVGLDoneBtn").as<Button>();
    EXPECT_EQ(back.title(), Util::getLan("BUTTON_BACK"));
    EXPECT_EQ(back.titleLabel().color(), COLOR_BUTTON_NORMAL);
    EXPECT_EQ(back.titleLabel().style().size, 31);
    Node& row = game.node("vipGift1");
    EXPECT_EQ(game.textOf(row.named("mTitle")), "VIP:1 礼包内容");
    EXPECT_EQ(row.named("mTitle").color(), COLOR_BUTTON_NORMAL);
    EXPECT_EQ(row.named("mBuyBtn").as<Button>().titleLabel().color(), COLOR_BUTTON_NORMAL);
}

TEST_F(VipGifts, GoingToTheStoreForDiamondsLeavesNoGiftsBehind) {
    open([](server::Player& player) {
        player.vip = 1;
        player.cash = 0;
    });
    // The store's entry is replaced by one that adds a named node, so the test sees the change of
    // screen without the store's own layer.
    use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
    tapBuy(1);
    game.tapText(Util::getLan("BUTTON_DONE"));
    // The second confirmation answers the question about diamonds that the empty purse raises.
    game.tapText(Util::getLan("BUTTON_DONE"));
    EXPECT_TRUE(game.find("store"));
    EXPECT_FALSE(listed(1));
    EXPECT_TRUE(game.requests("gift/vip").empty());
}

TEST_F(VipGifts, AtTheTopLevelTheBarIsFullAndABoughtOutListIsEmpty) {
    open([](server::Player& player) {
        player.vip = VIP_LEVEL_MAX;
        player.pay_cash_count = 45000;
        player.vip_gift = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    });
    EXPECT_EQ(game.textOf("mVGLNoticeStr"), Util::getLan("VIP_MAX_DESC"));
    EXPECT_EQ(game.textOf("mVGLNextLevelDC"), "45000/45000");
    EXPECT_EQ(game.node("mVGLProgress").as<ProgressBar>().percentage(), 100);
    for (int level = 1; level <= VIP_LEVEL_MAX; ++level) EXPECT_FALSE(listed(level));
}

TEST_F(VipGifts, AVipZeroPlayerGetsTheToastOnEveryRow) {
    open([](server::Player& player) { player.vip = 0; });
    for (const int level : {1, 12}) {
        tapBuy(level);
        EXPECT_TRUE(game.shows(Util::getLan("VGL_NOT_ENF") + std::to_string(level) + Util::getLan("VGL_DESC_1")));
    }
    EXPECT_TRUE(game.requests("gift/vip").empty());
}

}  // namespace
}  // namespace velmora
