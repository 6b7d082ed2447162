/*
 * Plays through the mall as a player would and compares what the screen says with the server's
 * state. The fixture's driver starts signed out; open() begins a session, after an optional edit
 * of the server's player, and enters the mall. Goods are found by the id in their row's name,
 * bought through the count picker, and their notes compared with the game's own language texts.
 * Checks on the requests sent show that a refused purchase stops before it reaches the server.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "core/colors.h"
#include "core/layers.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/mall_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/net/network.h"
#include "host/scene/label.h"
#include "journeys/owned.h"
#include "rules/game_data.h"
#include "server/player.h"

namespace velmora {
namespace {

// Goods of the mall's own table, one of each kind of limit.
constexpr Id kStones = 1;         // Ten strengthen stones at 30, unlimited.
constexpr Id kDailyFive = 2;      // Five a day.
constexpr Id kDailyAndTotal = 3;  // Three a day, ten in all.
constexpr Id kOnceOnly = 6;       // One in all.
constexpr Id kBothGates = 1005;   // Above the veteran's level and VIP level.
constexpr Id kVipChest = 9;       // VIP 3, one a day.
constexpr Id kVipCrate = 10;      // VIP 2, one in all: a pack.
constexpr Id kCarePackage = 12;   // A gift, one a day.
constexpr Id kStrengthenStone = 220004;

Amount diamonds() { return use<PlayerData>().getCash(); }

std::string row(Id goodsId) { return "goods" + std::to_string(goodsId); }

class Mall : public testing::Test {
protected:
    // The edit goes in with the start of the session, before the mall is entered. A test may call
    // this again to begin anew; what was bought before stays bought.
    void open(const std::function<void(server::Player&)>& edit = {}) {
        game.beginFrom(edit);
        game.tap("mMainShop");
    }

    // Outlets such as mBuyBtn occur in each row, so the name is looked up under the row's own node
    // and not across the screen.
    Node& part(Id goodsId, std::string_view outlet) { return game.node(row(goodsId)).named(outlet); }

    // A hidden label reads as "", which is how the tests recognise a row with no limit to tell of.
    std::string limitOf(Id goodsId) {
        auto& label = part(goodsId, "mLimit").as<Label>();
        return label.isVisible() ? label.text() : "";
    }

    /// Taps the row's buy button, and chooses the count in the picker.
    void buy(Id goodsId, int count) {
        game.tap(part(goodsId, "mBuyBtn"));
        // The picker opens at one, so a count of 3 takes two taps, and a count of 1 takes none.
        for (int i = 1; i < count; ++i) game.tap("mAddButton");
        game.tap("mSureButton");
    }

    // Signing in waits, so that a test can still change the player that the session begins with.
    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(Mall, ItemsArePaidForAndTheServerAgrees) {
    open();
    EXPECT_TRUE(game.find("mallPage1"));
    EXPECT_FALSE(game.find("mallPage2"));
    game.tap(part(kStones, "mRowButton"));
    EXPECT_FALSE(game.find("mGoodsCloseBtn")) << "an item's row lists nothing";
    const Amount stones = owned(kStrengthenStone);
    const Amount before = diamonds();
    buy(kStones, 3);
    EXPECT_TRUE(game.shows(Util::getLan("EL_BUY_SUC")));
    // Three lots at 30 diamonds cost 90, and ten stones in each make 30.
    EXPECT_EQ(diamonds(), before - 90);
    EXPECT_EQ(owned(kStrengthenStone), stones + 30);
    EXPECT_EQ(game.textOf("mSMLDiamondCount"), std::to_string(before - 90));
    game.expectSameAsServer();

    game.tap("mBackBtn");
    EXPECT_TRUE(game.find("main_helicopterButton"));
}

TEST_F(Mall, LeftByTheBackKeyWhileTheBuyPopupPopsOutItBuysNothing) {
    open();
    const Amount before = diamonds();
    game.tap(part(kStones, "mBuyBtn"));
    // The back key follows this tap with no settling in between, so the mall is left while the
    // popup is still on its way out.
    game.quickTap(*sight::tapPlace(game.node("mSureButton")));
    game.back();
    EXPECT_FALSE(game.find("mallPage1"));
    EXPECT_EQ(diamonds(), before);
    EXPECT_TRUE(game.requests("mall/buy").empty());
    game.expectSameAsServer();
}

TEST_F(Mall, EachLimitIsWordedAndFollowsThePurchases) {
    open();
    EXPECT_EQ(limitOf(kStones), "");
    EXPECT_EQ(limitOf(kDailyFive), Util::getLan("MALL_CAN_BUY_AMOUNT", 5));
    // The number fits the smaller of what is left today and in all: 3 of 3 and 10 at first, then 2
    // of 2 and 9 after one purchase, and 3 of 3 and 9 on the next day.
    EXPECT_EQ(limitOf(kDailyAndTotal), Util::getLan("MALL_ONLY_BUY", 3));
    EXPECT_EQ(limitOf(kOnceOnly), Util::getLan("MALL_ONLY_BUY", 1));
    EXPECT_EQ(limitOf(kBothGates), Util::getLan("MALL_USER_LEVEL_UN_REACHED", 45));

    buy(kDailyFive, 2);
    EXPECT_EQ(limitOf(kDailyFive), Util::getLan("MALL_CAN_BUY_AMOUNT", 3));
    game.tap(part(kDailyFive, "mBuyBtn"));
    // The picker's maximum is what remains of the day's five after two were bought.
    game.tap("mMaxButton");
    EXPECT_EQ(game.textOf("mCount"), "3");
    game.tap("mBoardClose");

    buy(kDailyAndTotal, 1);
    EXPECT_EQ(limitOf(kDailyAndTotal), Util::getLan("MALL_ONLY_BUY", 2));
    buy(kOnceOnly, 1);
    EXPECT_EQ(limitOf(kOnceOnly), Util::getLan("GROWTH_PLAN_BOUGHT"));

    // Counted before the refused taps and again after them, so that the earlier purchases do not
    // blur the check.
    const auto requests = game.requests("shop/newbuy").size();
    for (const auto& [goods, note] : {std::pair{kOnceOnly, Util::getLan("MALL_SOLD_OUT")},
                                      {kBothGates, Util::getLan("MALL_USER_LEVEL_UN_REACHED", 45)}}) {
        game.tap(part(goods, "mBuyBtn"));
        EXPECT_TRUE(game.shows(note)) << goods;
        EXPECT_FALSE(game.find("mSureButton"));
    }
    EXPECT_EQ(game.requests("shop/newbuy").size(), requests);

    // The day's counts start again at the server's midnight; the total keeps its count.
    for (int hour = 0; hour < 13; ++hour) {
        // Thirteen single hours, each followed by a wait, let the game run between the steps
        // instead of meeting one great leap.
        game.advanceClock(kSecondsPerHour);
        game.wait(1);
    }
    game.wait(70);
    EXPECT_EQ(limitOf(kDailyFive), Util::getLan("MALL_CAN_BUY_AMOUNT", 5));
    EXPECT_EQ(limitOf(kDailyAndTotal), Util::getLan("MALL_ONLY_BUY", 3));
    EXPECT_EQ(limitOf(kOnceOnly), Util::getLan("GROWTH_PLAN_BOUGHT"));
    // The arena's reward of the day that ended shows from the next sign-in.
    game.relaunch();
    game.signIn();
    game.expectSameAsServer();
}

TEST_F(Mall, AGateIsWordedBeforeAnyLimitButASoldOutRowSaysSoFirst) {
    open();
    game.tap(part(kStones, "mBuyBtn"));
    // An unlimited row still has a ceiling in the picker: however often the maximum is tapped, the
    // count stays at 999.
    for (int i = 0; i < 100; ++i) game.tap("mMaxButton");
    EXPECT_EQ(game.textOf("mCount"), "999") << "an unlimited row";
    game.tap("mBoardClose");
    game.tap("mVipBtn");
    buy(kVipCrate, 1);
    game.tapAt({100, 100});
    game.tap("mBackBtn");

    // The crate bought above is still sold out in this session, and VIP 1 is now below its gate of
    // 2, so both reasons apply to it at once.
    open([](server::Player& player) { player.vip = 1; });
    game.tap("mVipBtn");
    EXPECT_EQ(limitOf(kVipChest), Util::getLan("MALL_VIP_LEVEL_UN_REACHED", 3));
    EXPECT_EQ(limitOf(kVipCrate), Util::getLan("MALL_VIP_LEVEL_UN_REACHED", 2)) << "sold out, and above the player";
    const auto requests = game.requests("shop/newbuy").size();
    // A tap weighs the reasons the other way round from the label: the crate's label names the VIP
    // level, but its refusal says sold out. The chest, which is only gated, names the level in
    // both.
    for (const auto& [goods, note] : {std::pair{kVipChest, Util::getLan("MALL_VIP_LEVEL_UN_REACHED", 3)},
                                      {kVipCrate, Util::getLan("MALL_SOLD_OUT")}}) {
        game.tap(part(goods, "mBuyBtn"));
        EXPECT_TRUE(game.shows(note)) << goods;
        EXPECT_FALSE(game.find("mSureButton"));
    }
    EXPECT_EQ(game.requests("shop/newbuy").size(), requests);
}

TEST_F(Mall, PacksListTheirContentsAndTheDotsGoOutWithTheLastOneThatCanBeBought) {
    open();
    game.tap("mVipBtn");
    EXPECT_TRUE(game.find("redNotice2"));
    game.tap(part(kVipCrate, "mRowButton"));
    const MallGoodsConfig& crate = *gameData().findMallGoods(kVipCrate);
    // The expected number comes from the goods table, so the test holds if the crate's contents
    // change.
    EXPECT_EQ(game.node("mGoodsRows").children().size(), crate.goods_id.size());
    EXPECT_EQ(game.node("mGoodsBoard").size(), (Size{415, 482}));
    for (const Ref<Node>& goods : game.node("mGoodsRows").children())
        EXPECT_EQ(goods->named("mName").color(), COLOR_BLUE);
    game.tap("mGoodsCloseBtn");
    // The row's colours: the name in blue, the limit in orange.
    EXPECT_EQ(part(kVipCrate, "mName").color(), COLOR_BLUE);
    EXPECT_EQ(part(kVipCrate, "mLimit").color(), COLOR_ORANGE);
    EXPECT_EQ(part(kVipCrate, "mPrice").as<Label>().style().size, 18);
    EXPECT_EQ(part(kVipCrate, "mBuyBtn").size(), (Size{115, 115}));
    EXPECT_EQ(part(kVipCrate, "mDesc").size(), (Size{390, 100}));

    buy(kVipChest, 1);
    EXPECT_TRUE(game.shows(Util::getLan("Box_open")));
    game.tapAt({100, 100});
    // The dot outlives the chest because the crate can still be bought; it goes out only after
    // that one too.
    EXPECT_TRUE(game.find("redNotice2"));
    buy(kVipCrate, 1);
    game.tapAt({100, 100});
    EXPECT_FALSE(game.find("redNotice2"));
    EXPECT_FALSE(part(kVipCrate, "mRedNotice").isVisible());

    game.tap("mGiftBtn");
    game.tap(part(kCarePackage, "mRowButton"));
    game.tap("mGoodsCloseBtn");
    buy(kCarePackage, 1);
    EXPECT_TRUE(game.shows(Util::getLan("Box_open")));
    game.tapAt({100, 100});
    game.expectSameAsServer();
}

TEST_F(Mall, ShortOfDiamondsTheStoreIsOfferedAndNothingIsSent) {
    open([](server::Player& player) { player.cash = 40; });
    game.tap(part(kStones, "mBuyBtn"));
    // The second lot matters: one costs 30 and could be paid from the 40 diamonds, but two cost
    // 60.
    game.tap("mAddButton");
    game.tap("mSureButton");
    EXPECT_TRUE(game.shows(Util::getLan("Desc_SureGotoDiamond")));
    EXPECT_TRUE(game.requests("shop/newbuy").empty());

    // A bare node takes the store's place, so finding it proves that the route was taken without
    // building the real screen. It must be set before the offer is accepted.
    use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
    game.tapText(Util::getLan("BUTTON_DONE"));
    EXPECT_TRUE(game.find("store"));
    EXPECT_FALSE(game.find("mallPage1"));
}

TEST_F(Mall, TheHomeScreensDotFollowsWhatCanBeBought) {
    game.signIn();
    const auto dotShown = [this] { return game.find("AchieveNotice") != nullptr; };
    // Without something to buy at the start, the rest would say nothing about the dot, so the test
    // ends here.
    ASSERT_TRUE(use<MallData>().hasRedNotice());
    EXPECT_TRUE(dotShown());
    open();
    game.tap("mVipBtn");
    buy(kVipChest, 1);
    game.tapAt({100, 100});
    buy(kVipCrate, 1);
    game.tapAt({100, 100});
    game.tap("mGiftBtn");
    buy(kCarePackage, 1);
    game.tapAt({100, 100});
    game.tap("mBackBtn");
    game.untilShown("main_helicopterButton");
    // Other goods may keep the dot lit, so it is compared with the mall's own answer instead of a
    // fixed one.
    EXPECT_EQ(dotShown(), use<MallData>().hasRedNotice());

    game.editPlayer([](server::Player& player) { player.cash = 0; });
    EXPECT_FALSE(dotShown()) << "nothing can be paid for";
}

TEST_F(Mall, OpenedOnTheGiftTabOnlyThatPageIsBuilt) {
    game.signIn();
    // Goes through the route and not the shop button, since only the parameter can choose the
    // first tab. The other pages must be absent, not merely hidden.
    switchToScreen(use<ShopRoutes>().MallLayer.getPopupParam({.selectIndex = MallData::TAB_GIFT}));
    game.settle();
    EXPECT_TRUE(game.find("mallPage3"));
    EXPECT_FALSE(game.find("mallPage1"));
    EXPECT_FALSE(game.find("mallPage2"));
}

}  // namespace
}  // namespace velmora
