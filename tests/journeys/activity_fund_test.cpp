/*
 * Plays the growth fund through the game's own buttons against the local server: refused and
 * accepted purchases, a claim, a level reached while the page is open, and the way in from a
 * new-function tip. The fixture prepares the player before the centre opens, because an open page
 * keeps the state it was built with. The cases then compare texts, buttons, sent requests and
 * diamonds, and both purchase cases also compare the client with the server.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/error.h"
#include "centre_rows.h"
#include "core/game_tables.h"
#include "core/routes/guide.h"
#include "core/util.h"
#include "data/activities/growth_plan_model.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;
/// The fund's first row, and what it pays.
constexpr int kFirstLevel = 10;
constexpr Amount kFirstDiamonds = 200;

// Expected texts come from the language table by key, so the tests do not depend on the wording.
std::string lan(std::string_view key) { return Util::getLan(key); }

/// The growth fund of a player at level 22, which the calendar lists from the account's first day.
class ActivityFund : public testing::Test {
protected:
    // The driver starts signed out and the edit signs the player in, so the page is built from
    // these figures. Level 22 puts the row of level 10 within reach and that of level 60 out of
    // it.
    void openFund(int vip, Amount cash) {
        game.editPlayer([&](server::Player& player) {
            player.level = 22;
            player.vip = vip;
            player.cash = cash;
        });
        game.tap("mActivityButton");
        game.wait(1);
        selectCentreRow(game, Type::TYPE_GROWTH_PLAN);
    }
    Node& level(int value) const { return game.node(fmt::format("mFundLevel{}", value)); }
    // The claim button and the state label share one holder, the row's child with tag 5. The row
    // is looked up at each call, so a rebuilt page is followed.
    Button& claimOf(int value) const { return *level(value).childByTag(5)->childByTag<Button>(4); }
    std::string stateOf(int value) const { return level(value).childByTag(5)->childByTag<Label>(3)->text(); }
    Button& buyButton() const { return game.node("mBuyButton").as<Button>(); }
    Amount diamonds() const { return use<PlayerData>().getCash(); }

    // The sign-in is left to the case, which lets it set the server's calendar first.
    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(ActivityFund, BelowVipTwoTheBuyButtonOnlyExplainsAndAReachedLevelIsLockedUntilBought) {
    // With 5000 diamonds against a price of 1000, the VIP level is the one thing that stands in
    // the way.
    openFund(1, 5000);
    EXPECT_TRUE(game.find("vipTipLabel"));
    game.tap("mBuyButton");
    EXPECT_TRUE(game.shows(lan("Error_3707")));
    EXPECT_TRUE(game.shows(lan("GROWTH_PLAN_BUY_TIP_TITLE")));
    EXPECT_FALSE(game.find("alertButton2")) << "the alert has its one button";
    game.tap("alertButton1");
    EXPECT_TRUE(game.requests("gift/buyfund").empty());

    // A reached level is claimable, but only once the fund is bought.
    EXPECT_TRUE(claimOf(kFirstLevel).isVisible());
    EXPECT_EQ(stateOf(60), lan("GROWTH_PLAN_UNCOMPLETE"));
    game.tap(claimOf(kFirstLevel));
    EXPECT_TRUE(game.shows(lan("GROWTH_PLAN_LOCKED")));
    EXPECT_TRUE(game.requests("gift/fund").empty());
    EXPECT_EQ(diamonds(), 5000);
    game.expectSameAsServer();
}

TEST_F(ActivityFund, BuyingTakesTheThousandDiamondsAndAClaimPaysTheRowsFigure) {
    // The balance equals the price, so it must drop to 0, and the later claim of 200 must leave
    // exactly 200.
    openFund(2, 1000);
    EXPECT_EQ(game.textOf(buyButton()), lan("GROWTH_PLAN_BUY"));
    game.tap("mBuyButton");
    EXPECT_TRUE(game.shows(Util::getLan("GROWTH_PLAN_BUY_TIP_CONTENT", 1000)));
    game.tap("alertButton1");
    game.settle();
    EXPECT_EQ(game.requests("gift/buyfund").size(), 1U);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(game.textOf(buyButton()), lan("GROWTH_PLAN_BOUGHT"));
    EXPECT_FALSE(buyButton().isEnabled());
    EXPECT_FALSE(game.find("vipTipLabel"));
    EXPECT_TRUE(game.shows(lan("EL_BUY_SUC")));

    game.tap(claimOf(kFirstLevel));
    game.settle();
    EXPECT_EQ(diamonds(), kFirstDiamonds);
    EXPECT_TRUE(game.shows(lan("Diamond") + " +" + std::to_string(kFirstDiamonds)));
    EXPECT_FALSE(claimOf(kFirstLevel).isVisible());
    EXPECT_EQ(stateOf(kFirstLevel), lan("SIL_GOT"));
    game.expectSameAsServer();

    // A fresh login shows the same: bought, and the claimed row last, after those out of reach.
    game.relaunch();
    game.signIn();
    game.tap("mActivityButton");
    game.wait(1);
    game.tap(centreRowIcon(game, Type::TYPE_GROWTH_PLAN));
    game.wait(1);
    EXPECT_FALSE(buyButton().isEnabled());
    EXPECT_EQ(stateOf(kFirstLevel), lan("SIL_GOT"));
    // Status 1 is a row ready to claim, 0 one out of reach and 2 one already claimed. The checks
    // below pin the list's order as 1, then 0, then 2.
    const std::vector<FundLevel>& rows = use<GrowthPlanModel>().getList();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().status, 1);
    EXPECT_EQ(rows.back().level, kFirstLevel);
    EXPECT_EQ(rows.back().status, 2);
    EXPECT_EQ(rows[rows.size() - 2].status, 0);
}

TEST_F(ActivityFund, ALevelReachedWithThePageOpenLightsTheDotAndLeadsTheListWhenReopened) {
    // With the fund alone in the calendar, the home screen's dot can come from nothing else. The
    // calendar has to be set before the edit below signs in.
    game.server().setCalendar({{.type = Type::TYPE_GROWTH_PLAN, .name = "ACTIVITY_NAME_4"}});
    game.editPlayer([](server::Player& player) { player.level = kFirstLevel - 1; });
    EXPECT_FALSE(game.find("Main_Notice_Activity")) << "no level of the fund reached";
    game.tap("mActivityButton");
    game.wait(1);
    EXPECT_EQ(stateOf(kFirstLevel), lan("GROWTH_PLAN_UNCOMPLETE"));

    // The level-up that a won fight brings.
    use<PlayerData>().setLevel(kFirstLevel);
    game.settle();
    EXPECT_EQ(stateOf(kFirstLevel), lan("GROWTH_PLAN_UNCOMPLETE")) << "the open page stays as it was built";
    EXPECT_FALSE(claimOf(kFirstLevel).isVisible());
    game.tap("mBtnClose");
    game.settle();
    EXPECT_TRUE(game.find("Main_Notice_Activity"));

    game.tap("mActivityButton");
    game.wait(1);
    EXPECT_TRUE(claimOf(kFirstLevel).isVisible());
    EXPECT_EQ(use<GrowthPlanModel>().getList().front().level, kFirstLevel);
}

TEST_F(ActivityFund, TheLevelFifteenTipOpensTheCentreOnTheFund) {
    game.signIn();
    game.settle();
    // The route is called directly with the level, so the player need not rise to 15 first.
    use<GuideRoutes>().NewFunctionTip(15);
    game.settle();
    game.tap("enterBtn");
    game.wait(1);
    EXPECT_TRUE(game.find("mActivityCenterLayer"));
    EXPECT_TRUE(game.find("mBuyButton")) << "the fund's page is on show";
}

}  // namespace
}  // namespace velmora
