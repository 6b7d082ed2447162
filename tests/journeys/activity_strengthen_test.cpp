/*
 * Plays the two strengthening activities in the activity centre: the tiers reached by using
 * stones, with their ranking, and the packs sold for diamonds. A score on the page is the sum of
 * what the server had counted when the list came and what the client has counted since. The tests
 * set the first part on the server, raise the second at the forge or in the warehouse, and check
 * the sum. The driver does not sign in by itself: a test either signs in or edits the player first
 * and goes straight on to the page. Many tests end by comparing the client with the server, and
 * some then relaunch to see what was kept.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/error.h"
#include "centre_rows.h"
#include "core/game_tables.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "data/squad_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "link/requests.h"
#include "mishaps.h"
#include "rules/api/activities.h"
#include "rules/api/home.h"
#include "rules/constants.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"
#include "strengthen_pages.h"
#include "support/figures.h"

namespace velmora {
namespace {

using Type = ActivityType;
std::string lan(std::string_view key) { return Util::getLan(key); }

/// Equipment strengthening and the strengthening packs, listed from the account's first day for three days.
class ActivityStrengthen : public testing::Test {
protected:
    /// The stones that the server has counted today, before the client counts any.
    void setServerScore(Amount stones) {
        // Filed under the player's current activity day, and set outright rather than added, so it
        // replaces whatever was counted that day.
        game.editPlayer([&](server::Player& player) { player.stonesByDay[player.activityDay] = stones; });
    }

    void openCentre() {
        game.tap("mActivityButton");
        game.wait(1);
    }
    void closeCentre() {
        game.tap("mBtnClose");
        game.settle();
    }
    void select(int type) {
        game.tap(centreRowIcon(game, type));
        game.wait(1.5);
    }
    // Starts from the home screen, so a centre that is already open has to be closed first.
    void openPage(int type) {
        openCentre();
        select(type);
    }
    // Readable only while the centre is open, whereas the dot of homeDot is looked for on the home
    // screen.
    bool rowDot(int type) const { return centreRowDot(game, type); }
    bool homeDot() const { return game.find("Main_Notice_Activity") != nullptr; }

    std::string stateOf(Node& row) const {
        const Node& state = row.named("mTierState");
        // A hidden label gives an empty string, so its leftover text can't be taken for the tier's
        // state.
        return state.isVisible() ? game.textOf(state) : "";
    }
    std::string scoreLine(Amount score) const { return lan("EQUIP_STRENGTHEN_DESC7") + std::to_string(score); }

    std::string limitLine(int n) const { return game.textOf(*packPanel(game, n).childByTag(4)); }
    /// Buys pack n through its confirmation.
    void buy(int n) {
        // The second alert button confirms. The last tap closes the reward popup, which would
        // otherwise lie over the button when packs are bought in a row.
        game.tap(buyButton(game, n));
        game.tap("alertButton2");
        game.settle();
        game.tapAt({480, 600});
        game.settle();
    }

    // Mutable for the const helpers above. The sign-in waits so that a test can first edit the
    // player.
    mutable Driver game{DriverOptions{.prepareServer = listStrengthenActivities, .signInLater = true}};
};

// Equipment strengthening.

TEST_F(ActivityStrengthen, StonesUsedAtTheForgeRaiseTheScoreAndTheReachedTierIsClaimedOnce) {
    game.signIn();
    const PropInfoPtr piece = SquadData::getSquadEquip(1, 1);
    // The cost stands in the row of the level to be reached, hence the one added to the present
    // level.
    const Amount used = EquipLevelUpData::getCfgDataByLevel(piece->dynamicData->strengthen + 1)->stone;
    const Amount grand = firstTier().value;
    // Leaves the player exactly one strengthening short of the first tier. With a threshold of 100
    // and a cost of 20 the server starts at 80, and the forge brings the sum to 100.
    setServerScore(grand - used);
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    EXPECT_TRUE(game.shows(scoreLine(grand - used)));
    EXPECT_FALSE(claimable(tierRow(game, grand)));
    EXPECT_EQ(stateOf(tierRow(game, grand)), lan("CHARGE_FEEDBACK_CANNOT_FETCH"));
    closeCentre();

    game.tap("mMainIntensify");
    game.tap("mStrenTile");
    game.tap("owned" + std::to_string(piece->id));
    game.tap("mStrenButton");
    game.tap("mBackBtn");
    // The client's count holds only the stones used since the list came, not the part set on the
    // server.
    EXPECT_EQ(use<PlayerData>().getStrengthenScore(), used);

    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    EXPECT_TRUE(game.shows(scoreLine(grand)));
    ASSERT_TRUE(claimable(tierRow(game, grand))) << "a score equal to the threshold reaches it";
    EXPECT_TRUE(rowDot(Type::TYPE_EQUIP_STRENGTHEN));
    const Id firstReward = firstTier().prop.at(0).prop_id;
    // Read just before the claim, since the visit to the forge may change what the player owns.
    const Amount before = countOf(firstReward);
    game.tap(tierRow(game, grand).named("mTierClaim"));
    game.settle();
    EXPECT_TRUE(game.find("mPropRewardLayer")) << "the claim opens the reward popup";
    const Amount after = countOf(firstReward);
    EXPECT_EQ(after, before + firstTier().prop.at(0).num);
    game.tapAt({480, 600});
    game.settle();
    EXPECT_EQ(stateOf(*tierRows(game).back()), lan("SIL_GOT")) << "the claimed tier moves last";
    EXPECT_FALSE(rowDot(Type::TYPE_EQUIP_STRENGTHEN));
    closeCentre();
    EXPECT_FALSE(homeDot());
    game.expectSameAsServer();

    game.relaunch();
    game.signIn();
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    // The total is unchanged although the client starts anew: the server has counted the stones of
    // the forge as well.
    EXPECT_TRUE(game.shows(scoreLine(grand))) << "the fresh list holds the stones counted";
    EXPECT_FALSE(claimable(tierRow(game, grand)));
}

TEST_F(ActivityStrengthen, SoldStonesCountAsTheServerCountsThemUntilTheEnd) {
    // The stones first in their tab: the other items of their storage go.
    const int tab = gameData().findProp(kStrengthenStoneId)->storage_type;
    // Leaves the stones as the only known item of their tab, so their tile is on show without
    // scrolling. Items of other tabs stay, as do those without a row in the table.
    game.editPlayer([&](server::Player& player) {
        std::erase_if(player.prop, [&](const PropPtr& item) {
            const PropConfig* row = gameData().findProp(item->prop_id);
            return item->prop_id != kStrengthenStoneId && row && row->storage_type == tab;
        });
        player.stonesByDay[player.activityDay] = 5;
    });
    // Sells through the warehouse from the home screen and returns there.
    const auto sellStones = [&, tab](int count) {
        game.tap("mMainWarehouse");
        // The warehouse opens on its first tab.
        if (tab != 1) game.tap("mWarhouseButton" + std::to_string(tab));
        game.tap("item" + std::to_string(kStrengthenStoneId));
        game.tap("mWarehouseSaleButton");
        // The sale starts at one stone, so selling 3 takes two taps on the plus button.
        for (int more = 1; more < count; ++more) game.tap("mAddButton");
        game.tap("mSureButton");
        game.tap("mWareHouseBackBtn");
    };
    sellStones(3);
    EXPECT_EQ(use<PlayerData>().getStrengthenScore(), 3);
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    // The 5 stones set on the server and the 3 just sold.
    EXPECT_TRUE(game.shows(scoreLine(8)));
    closeCentre();
    game.expectSameAsServer();

    // Past the end the list no longer holds the activity, and a sale counts for nothing, here or on the server.
    const EpochSeconds end = *use<ActivityCenterData>().getActivityDataByType(Type::TYPE_EQUIP_STRENGTHEN)->end;
    // One second past the end, which was read while the list still held the entry; further down
    // the entry is gone.
    game.advanceClock(static_cast<double>(end + 1 - use<ServerTime>().now()));
    game.wait(2);
    sellStones(2);
    // The 3 counted before the end have been cleared, and the 2 sold since were not added.
    EXPECT_EQ(use<PlayerData>().getStrengthenScore(), 0);
    EXPECT_FALSE(use<ActivityCenterData>().getActivityDataByType(Type::TYPE_EQUIP_STRENGTHEN));
    game.expectSameAsServer();
}

TEST_F(ActivityStrengthen, TheWayToTheForgeWaitsAMomentAndBelowItsLevelOnlySaysWhenItOpens) {
    // One level below the 14 that the forge asks for; the second half raises the player to exactly
    // 14, so both sides of the limit are tried.
    game.editPlayer([](server::Player& player) { player.level = 13; });
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mGotoStrengthen");
    // Falls within the pause between the centre's closing and the forge's opening. Together with
    // the 0.6 seconds below, 0.9 have passed by the time the notice is expected.
    game.wait(0.3);
    EXPECT_FALSE(game.find("mActivityCenterLayer")) << "the centre closes at once";
    EXPECT_FALSE(game.canTap("mActivityButton")) << "the home screen takes no touch meanwhile";
    game.wait(0.6);
    EXPECT_TRUE(game.shows(Util::getLan("SQUAD_OPENED_LIMIT", 14)));
    EXPECT_FALSE(game.find("mStrenTile"));
    EXPECT_TRUE(game.canTap("mActivityButton"));

    game.editPlayer([](server::Player& player) { player.level = 14; });
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mGotoStrengthen");
    game.wait(1);
    EXPECT_EQ(game.textOf("mTitle"), lan("Desc_EquipStrengthen")) << "on the strengthen tab";
    EXPECT_TRUE(game.find("mStrenHint")) << "with nothing chosen";
    game.tap("mBackBtn");
    EXPECT_TRUE(game.canTap("mActivityButton")) << "back on the home screen";
}

// The strengthen ranking.

TEST_F(ActivityStrengthen, RewardsStandAtTheirScales) {
    game.signIn();
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    Node& icon = *tierRows(game).at(0)->childByTag(2)->childByTag(1);
    EXPECT_EQ(icon.size(), (Size{120, 120}));
    EXPECT_FLOAT_EQ(icon.scale(), 0.7F);

    game.tap("mShowRank");
    game.wait(2);
    game.tap("button_reward");
    game.wait(2);
    expectFigures(game, {{"mStrengthenReward", 20, 0, 210, 130, 0, {0, 0}, 0.7F}});
    Node& reward = game.node("mStrengthenReward");
    Node& item = *reward.childByTag(1)->childByTag(2);
    EXPECT_FLOAT_EQ(item.scale(), 1.2F);
    // Both centres are measured within the frame that holds the item, so they are equal only if
    // the item sits in its middle.
    EXPECT_EQ(item.boundingBox().centre(), reward.childByTag(1)->size().centre());
    EXPECT_EQ(item.childByTag<Label>(1)->style().size, 20) << "the name";
    EXPECT_EQ(reward.childByTag<Label>(5)->style().size, 30) << "the count";
    const Node& strip = *item.childByTag(4);
    // The strip is scaled differently in width and height, so the two have to be checked apart.
    EXPECT_FLOAT_EQ(strip.scaleX(), 0.25F);
    EXPECT_FLOAT_EQ(strip.scaleY(), 0.7F);
}

TEST_F(ActivityStrengthen, TheRankingOpensOverTheCentreWithTheBoardAndThePlayersOwnLine) {
    game.signIn();
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mShowRank");
    game.wait(2);
    EXPECT_TRUE(game.find("mActivityCenterLayer")) << "the centre stays below";
    // The count that the tabs must leave alone: switching to the rewards and back below still
    // expects one request.
    EXPECT_EQ(game.requests("rank/propstrengthen").size(), 1U);
    EXPECT_GE(game.findAll("rowName").size(), 3U) << "made-up players fill the board";
    EXPECT_EQ(game.textOf("MyRankLabel"), lan("Desc_NotInList"));
    EXPECT_EQ(game.textOf("MyValueLabel"), lan("Desc_NotInList"));
    for (const char* header : {"rankNumLabel", "rankNameLabel", "rankValueLabel"}) EXPECT_TRUE(game.find(header));

    // The rewards of the places, from the table, with no request.
    game.tap("button_reward");
    game.wait(2);
    EXPECT_EQ(game.requests("rank/propstrengthen").size(), 1U);
    for (const char* header : {"rankNumLabel", "rankNameLabel", "rankValueLabel"}) EXPECT_FALSE(game.find(header));
    const GiftConfig& champion = *ActivityCenterData::getActivityCfgs(Type::TYPE_EQUIP_STRENGTHEN_REWARD).at(0);
    EXPECT_TRUE(game.shows(" x" + std::to_string(champion.prop.at(0).num)));
    const std::vector<Node*> titles = game.findAll("mRewardTitle");
    ASSERT_GE(titles.size(), 2U);
    EXPECT_EQ(game.textOf(*titles[0]), lan("CHAMPION_REWARD")) << "in the order of the table";
    EXPECT_EQ(game.textOf(*titles[1]), lan("SECOND_PLACE_REWARD"));
    // The list scrolls, whatever the finger lands on, down to the last place's rewards.
    const Point list = game.node("scrollLayer").worldBox().centre();
    // Each drag carries the list 270 upwards, from 120 below its centre to 150 above, so four of
    // them cover 1080.
    for (int i = 0; i < 4; ++i) game.drag(list - Point{0, 120}, list + Point{0, 150});
    game.wait(1);
    // Past the third, a row's title names the first place that it rewards.
    const auto& places = ActivityCenterData::getActivityCfgs(Type::TYPE_EQUIP_STRENGTHEN_REWARD);
    // With at least five places, the last two lie at index 3 or beyond, past the three that have
    // titles of their own kind.
    ASSERT_GE(places.size(), 5U);
    std::vector<std::string> shownTitles;
    for (Node* title : game.findAll("mRewardTitle")) shownTitles.push_back(game.textOf(*title));
    EXPECT_THAT(shownTitles, testing::Contains(Util::getLan("REWARD_INDEX", places[places.size() - 2]->value)));
    EXPECT_THAT(shownTitles, testing::Contains(Util::getLan("REWARD_INDEX", places.back()->value)));
    game.tap("button_score");
    game.wait(1);
    EXPECT_EQ(game.requests("rank/propstrengthen").size(), 1U) << "a tab shows what it has";
    EXPECT_TRUE(game.find("rankValueLabel"));

    // A touch on the panel keeps it; a row opens its player's squad; a touch beside it closes it.
    game.tapAt(game.node("describeLabel").worldBox().centre());
    EXPECT_TRUE(game.find("MyRankLabel"));
    game.tap(*game.findAll("rowName").at(0));
    // The board remains beneath the squad, so the name in its first row can be compared with the
    // one just opened.
    EXPECT_EQ(game.textOf("playerName"), game.textOf(*game.findAll("rowName").at(0)));
    game.tap("mCloseBtn");
    game.tapAt({20, 20});
    game.settle();
    EXPECT_FALSE(game.find("MyRankLabel"));
    EXPECT_TRUE(game.find("mActivityCenterLayer"));

    // With stones used the player is ranked; each opening fetches the board again.
    closeCentre();
    setServerScore(40);
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mShowRank");
    game.wait(2);
    EXPECT_EQ(game.requests("rank/propstrengthen").size(), 1U) << "since the relaunch";
    // Only the start of the text is fixed, because the place depends on the scores of the made-up
    // players.
    EXPECT_THAT(game.textOf("MyRankLabel"), testing::StartsWith(lan("ROB_desc_myRank")));
    // The client has counted no stones itself here, so the value is the 40 set on the server.
    EXPECT_EQ(game.textOf("MyValueLabel"), lan("BATTLE_SOCRE") + ": 40");
    game.back();
    EXPECT_FALSE(game.find("MyRankLabel")) << "the back key closes the ranking";
    EXPECT_TRUE(game.canTap("mShowRank")) << "and leaves the centre";
}

TEST_F(ActivityStrengthen, APlaceWithoutAScoreShowsThePlaceAlone) {
    game.signIn();
    // Set up before the ranking opens, since opening it sends the request. The reply gives place
    // 12 with a value of 0, and the two lines must treat these apart: the place is shown, while a
    // value of 0 reads as not in the list.
    fakeReply("rank/propstrengthen",
              {HttpResponse::kOk, R"({"ret":0,"data":{"list":[],"rank":{"rank":12,"value":0}}})"});
    openPage(Type::TYPE_EQUIP_STRENGTHEN);
    game.tap("mShowRank");
    game.wait(1);
    EXPECT_EQ(game.textOf("MyRankLabel"), lan("ROB_desc_myRank") + "12");
    EXPECT_EQ(game.textOf("MyValueLabel"), lan("Desc_NotInList"));
}

// The strengthening packs.

TEST_F(ActivityStrengthen, EachPackSellsWithinItsLimitForItsPriceAndLightsNoDot) {
    // Enough for all twelve purchases below, so a button goes dark through its limit and not
    // through a lack of diamonds.
    game.editPlayer([](server::Player& player) { player.cash = 100'000; });
    openPage(Type::TYPE_STRENGTHEN_FAVORABLE);
    EXPECT_FALSE(rowDot(Type::TYPE_STRENGTHEN_FAVORABLE));
    for (const int n : {1, 2, 3}) {
        // In these rows of the table, price is the old figure shown for comparison, and value is
        // what the player is charged.
        EXPECT_EQ(game.textOf(*packPanel(game, n).childByTag(6)), std::to_string(pack(n).price)) << "the former price";
        EXPECT_EQ(game.textOf(*packPanel(game, n).childByTag(8)), std::to_string(pack(n).value)) << "the price now";
    }
    EXPECT_EQ(limitLine(1), Util::getLan("CAN_BUY_TOTAL_AMOUNT", 1));
    EXPECT_EQ(limitLine(2), Util::getLan("CAN_BUY_TOTAL_AMOUNT", 5));
    EXPECT_EQ(limitLine(3), lan("STRENGTHEN_FAVORABLE_LIMIT3"));

    const Amount diamonds = use<PlayerData>().getCash();
    // The loop further down checks exactly two items, so a third one in the table would go
    // unchecked without this.
    ASSERT_EQ(pack(1).prop.size(), 2U);
    std::vector<Amount> ownedBefore;
    for (const PropCount& item : pack(1).prop) ownedBefore.push_back(countOf(item.prop_id));
    game.tap(buyButton(game, 1));
    EXPECT_TRUE(game.shows(Util::getLan("STRENGTHEN_FAVORABLE_SURE_TO_BUY", pack(1).value)));
    game.tap("alertButton2");
    game.settle();
    EXPECT_TRUE(game.find("mPropRewardLayer"));
    game.tapAt({480, 600});
    game.settle();
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds - pack(1).value);
    for (std::size_t k = 0; k < 2; ++k) {
        const PropCount& item = pack(1).prop[k];
        EXPECT_EQ(countOf(item.prop_id), ownedBefore[k] + item.num) << "both items of the pack";
    }
    EXPECT_FALSE(buyButton(game, 1).isEnabled());
    EXPECT_EQ(limitLine(1), Util::getLan("CAN_BUY_TOTAL_AMOUNT", 0));

    // Five purchases use up the limit of the second pack, taking its line from 5 to 0.
    for (int i = 0; i < 5; ++i) buy(2);
    EXPECT_FALSE(buyButton(game, 2).isEnabled());
    EXPECT_EQ(limitLine(2), Util::getLan("CAN_BUY_TOTAL_AMOUNT", 0));
    // One purchase more than the second pack allows, so a limit of 5 applied to the third pack as
    // well would show.
    for (int i = 0; i < 6; ++i) buy(3);
    EXPECT_TRUE(buyButton(game, 3).isEnabled());
    EXPECT_EQ(limitLine(3), lan("STRENGTHEN_FAVORABLE_LIMIT3"));
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds - pack(1).value - 5 * pack(2).value - 6 * pack(3).value);
    EXPECT_FALSE(rowDot(Type::TYPE_STRENGTHEN_FAVORABLE));
    closeCentre();
    EXPECT_FALSE(homeDot()) << "the packs never light the centre's dot";
    game.expectSameAsServer();

    // A limit kept only by the client would be full again after the relaunch.
    game.relaunch();
    game.signIn();
    openPage(Type::TYPE_STRENGTHEN_FAVORABLE);
    EXPECT_FALSE(buyButton(game, 1).isEnabled());
    EXPECT_FALSE(buyButton(game, 2).isEnabled());
}

TEST_F(ActivityStrengthen, APageOpenAcrossMidnightStillSellsItsPacks) {
    game.editPlayer([](server::Player& player) { player.cash = 10'000; });
    openPage(Type::TYPE_STRENGTHEN_FAVORABLE);
    // Five seconds after the day's last second, so the clock stands at 00:00:04 of the next day
    // while the page stays open.
    game.advanceClock(static_cast<double>(lastSecondOfToday() - use<ServerTime>().now() + 5));
    game.wait(2);
    // The purchase below is a test of the open page only if the list is really gone, so the test
    // stops here otherwise.
    ASSERT_FALSE(use<ActivityCenterData>().getUData()) << "the day's list has been dropped";
    const Amount stones = owned(pack(1).prop.at(0).prop_id);
    buy(1);
    EXPECT_EQ(game.requests("gift/strengthenspecial").size(), 1U);
    EXPECT_EQ(use<PlayerData>().getCash(), 10'000 - pack(1).value);
    EXPECT_EQ(owned(pack(1).prop.at(0).prop_id), stones + pack(1).prop.at(0).num);
    EXPECT_FALSE(buyButton(game, 1).isEnabled());
    EXPECT_EQ(limitLine(1), Util::getLan("CAN_BUY_TOTAL_AMOUNT", 0));
    game.expectSameAsServer();
}

TEST_F(ActivityStrengthen, APackConfirmedWhileThePollHoldsTheLineIsBoughtOnce) {
    game.editPlayer([](server::Player& player) { player.cash = 10'000; });
    openPage(Type::TYPE_STRENGTHEN_FAVORABLE);
    // The order matters: the confirmation is opened while the line is quick, then the poll is sent
    // with a delay of 2 seconds, and the purchase is confirmed while that answer is still out.
    game.tap(buyButton(game, 1));
    game.setNetworkDelay(2);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    game.tap("alertButton2");
    game.settle();
    game.setNetworkDelay(0);
    game.settle();
    // Exactly one request: none would mean that the purchase was dropped while the line was busy,
    // and two that it was sent again afterwards.
    EXPECT_EQ(game.requests("gift/strengthenspecial").size(), 1U);
    EXPECT_EQ(use<PlayerData>().getCash(), 10'000 - pack(1).value);
    EXPECT_FALSE(buyButton(game, 1).isEnabled());
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
