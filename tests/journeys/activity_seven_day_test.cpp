/*
 * Plays the seven-day login through the activity centre: three gifts a day, the later ones bound
 * to a VIP level and the third one sold for diamonds. The fixture starts a server whose calendar
 * holds this activity alone and leaves the sign-in for later. Tests that set a player first go
 * straight on to the page, and the others sign in themselves. Expected icons and prices come from
 * the game's tables, so the checks follow the tables when these change.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "base/error.h"
#include "centre_rows.h"
#include "core/game_tables.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/sprite.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;
constexpr EpochSeconds kDay = kSecondsPerDay;
/// The driver's moment, 04:00 UTC of the account's first day.
const EpochSeconds kFirstDay = DriverOptions().time;

std::string lan(std::string_view key) { return Util::getLan(key); }

/// The seven-day login of a new account: day 1 at the driver's moment.
class SevenDayLogin : public testing::Test {
protected:
    explicit SevenDayLogin(EpochSeconds moment = kFirstDay)
        : game({.start = Start::veteran,
                .time = moment,
                .prepareServer =
                    [](server::LocalServer& server) {
                        // Replaces the whole calendar, so no other activity can light the centre's
                        // dot that the tests look for.
                        server.setCalendar({{.type = Type::TYPE_WEEKLY_LOGIN, .name = "ACTIVITY_NAME_15", .days = 7}});
                    },
                .signInLater = true}) {}

    /// Before the first sign-in, or again while the game runs.
    void setPlayer(int vip, Amount cash) {
        game.editPlayer([vip, cash](server::Player& player) {
            player.vip = vip;
            player.cash = cash;
        });
    }
    void openPage() {
        game.tap("mActivityButton");
        game.wait(1);
        selectCentreRow(game, Type::TYPE_WEEKLY_LOGIN);
    }
    void closeCentre() { game.tap("mBtnClose"); }

    // Looked up afresh at each call, so a check after a claim or a reopened page never holds a
    // button from before.
    Button& button(int gift) const { return *game.node(fmt::format("mToday{}", gift)).childByTag<Button>(3); }
    void take(int gift) { game.tap(button(gift)); }
    /// The icons of a box, in slot order.
    std::vector<std::string> iconsOf(std::string_view box) const {
        std::vector<std::string> frames;
        const Node& items = *game.node(box).childByTag(6);
        // Slots are tagged from 11 upwards, and the first missing tag ends the loop. A hidden slot
        // is passed over without ending it: with 11, 12 and 13 present and 12 hidden, two icons
        // are returned.
        for (int slot = 11; const Node* item = items.childByTag(slot); ++slot) {
            if (item->isVisible()) frames.emplace_back(item->childByTag<Sprite>(1)->frameName());
        }
        return frames;
    }
    static std::vector<std::string> iconsOf(int day, int gift) {
        std::vector<std::string> frames;
        // Gifts are numbered from 1 and stored from 0. The day must be in the table, as the row is
        // dereferenced unchecked, while a gift number out of range throws from at.
        for (const PropCount& item : gameData().findGift(Type::TYPE_WEEKLY_LOGIN, day)->gifts.at(gift - 1)) {
            frames.push_back(fmt::format("{}_prop_icon.png", item.prop_id));
        }
        return frames;
    }
    static Amount priceOf(int day) { return gameData().findGift(Type::TYPE_WEEKLY_LOGIN, day)->price; }
    bool tomorrowShown() const { return game.find("mTomorrowPanel") != nullptr; }

    // Mutable so that the const helpers above can use the driver.
    mutable Driver game;
};

TEST_F(SevenDayLogin, AtVipZeroOnlyTheFirstGiftIsTakenAndTheOthersSayWhichLevelTheyNeed) {
    setPlayer(0, 1000);
    openPage();
    EXPECT_EQ(iconsOf("mToday1"), iconsOf(1, 1));
    EXPECT_EQ(iconsOf("mToday3"), iconsOf(1, 3));
    EXPECT_EQ(game.textOf("mGiftPrice"), std::to_string(priceOf(1)));
    EXPECT_EQ(iconsOf("mTomorrow2"), iconsOf(2, 2));
    EXPECT_EQ(button(1).title(), lan("Desc_Gift15"));
    EXPECT_EQ(button(3).title(), lan("BUTTON_BUY"));

    const Amount gold = use<PlayerData>().getGold();
    take(1);
    EXPECT_TRUE(game.shows(lan("CHARGE_FEEDBACK_FETCH_SUCCESS")));
    EXPECT_EQ(button(1).title(), lan("SIL_GOT"));
    EXPECT_FALSE(button(1).isEnabled());
    EXPECT_GT(use<PlayerData>().getGold(), gold);
    game.expectSameAsServer();

    // Taken after the first gift has been credited, so the two refused taps below are measured on
    // their own.
    const server::Player before = game.savedPlayer();
    take(2);
    EXPECT_TRUE(game.shows(Util::getLan("WEEKLY_LOGIN_VIP_NOT_ENOUGH", 1)));
    take(3);
    EXPECT_TRUE(game.shows(Util::getLan("WEEKLY_LOGIN_VIP_NOT_ENOUGH", 4)));
    EXPECT_TRUE(button(2).isEnabled());
    EXPECT_TRUE(button(3).isEnabled());
    EXPECT_EQ(game.savedPlayer().cash, before.cash);
    EXPECT_EQ(use<PlayerData>().getCash(), 1000);
}

TEST_F(SevenDayLogin, AGiftAboveThePlayersVipKeepsTheDotAndTheLabelSaysWhenTheWeekIsOver) {
    setPlayer(0, 1000);
    openPage();
    take(1);
    closeCentre();
    game.settle();
    EXPECT_TRUE(game.find("Main_Notice_Activity")) << "gift 2 waits for VIP 1, and the dot with it";

    // VIP 3 is the highest level that the third gift still refuses, as it asks for 4.
    setPlayer(3, 1000);
    openPage();
    take(3);
    EXPECT_TRUE(game.shows(Util::getLan("WEEKLY_LOGIN_VIP_NOT_ENOUGH", 4)));
    // Midnight of the first day plus seven days, less one second: from 04:00 on day 1 this gives
    // 23:59:59 on day 7.
    const EpochSeconds end = kFirstDay - kFirstDay % kDay + 7 * kDay - 1;
    // Stops 3 seconds short of the end. After 1 second the countdown must still run, and 4 more
    // carry it past the end.
    game.advanceClock(static_cast<double>(end - 3 - use<ServerTime>().now()));
    game.wait(1);
    EXPECT_NE(game.textOf("timeLabel"), lan("ACTIVITY_FINISHED"));
    game.wait(4);
    EXPECT_EQ(game.textOf("timeLabel"), lan("ACTIVITY_FINISHED"));
}

TEST_F(SevenDayLogin, AtVipFourExactlyThePriceBuysTheThirdGiftOnce) {
    // Exactly the price, so that a check asking for more than the price would refuse the purchase,
    // and a second charge could not be met.
    setPlayer(4, priceOf(1));
    openPage();
    take(3);
    ASSERT_TRUE(game.shows(Util::getLan("WEEKLY_BUY_PROP_TIP", priceOf(1))));
    // Cancelling must leave both the diamonds and the offer, so that the same tap can be repeated
    // below.
    game.tapText(lan("BUTTON_CANCEL"));
    EXPECT_EQ(game.savedPlayer().cash, priceOf(1));
    EXPECT_TRUE(button(3).isEnabled());

    constexpr Id kScroll = 229002;  // Three of them in the first day's pack.
    const Amount scrolls = use<WareHouseData>().getUserPropCount(kScroll);
    take(3);
    game.tapText(lan("POPUP_ChooseTool_SureToBuy"));
    EXPECT_EQ(use<PlayerData>().getCash(), 0);
    EXPECT_EQ(game.savedPlayer().cash, 0);
    EXPECT_EQ(button(3).title(), lan("GROWTH_PLAN_BOUGHT"));
    EXPECT_FALSE(button(3).isEnabled());
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(kScroll), scrolls + 3);
    game.expectSameAsServer();

    take(2);
    EXPECT_EQ(button(2).title(), lan("SIL_GOT"));
    take(1);
    EXPECT_FALSE(game.find("Main_Notice_Activity")) << "all three taken: no dot";
    game.expectSameAsServer();
}

TEST_F(SevenDayLogin, EachNewDayShowsItsOwnGiftsAndTheLastHasNoTomorrow) {
    game.signIn();
    openPage();
    take(1);
    closeCentre();
    // Whole days keep the time at 04:00, well inside the next day. One day leads to day 2, and the
    // 5 days further down lead to day 7, the last.
    game.advanceClock(kDay);
    game.wait(2);
    openPage();
    EXPECT_EQ(iconsOf("mToday1"), iconsOf(2, 1));
    EXPECT_EQ(iconsOf("mTomorrow3"), iconsOf(3, 3));
    EXPECT_EQ(game.textOf("mGiftPrice"), std::to_string(priceOf(2)));
    EXPECT_TRUE(button(1).isEnabled()) << "a new day's gifts are all untaken";
    EXPECT_TRUE(tomorrowShown());
    closeCentre();

    game.advanceClock(5 * kDay);
    game.wait(2);
    openPage();
    EXPECT_EQ(iconsOf("mToday2"), iconsOf(7, 2));
    EXPECT_FALSE(tomorrowShown());
}

TEST_F(SevenDayLogin, AClaimAnsweredAfterTheDailyClearingIsCreditedAndShown) {
    game.signIn();
    openPage();
    const Amount gold = use<PlayerData>().getGold();
    game.setNetworkDelay(1);
    // The tap must return while the answer is still a second away, so that the list can be cleared
    // in between.
    game.quickTap(button(1).worldBox().centre());
    // The day's end drops the held list while the claim is on its way.
    use<ActivityCenterData>().clear();
    game.wait(3);
    game.setNetworkDelay(0);
    game.settle();
    const Amount granted = game.savedPlayer().gold - gold;
    // Without this, a claim that the server never credited would pass the next check with 0 on
    // both sides.
    EXPECT_GT(granted, 0);
    EXPECT_EQ(use<PlayerData>().getGold(), gold + granted);
    EXPECT_EQ(button(1).title(), lan("SIL_GOT"));
    EXPECT_FALSE(button(1).isEnabled());
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
