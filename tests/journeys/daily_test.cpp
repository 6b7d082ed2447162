/*
 * Walks the daily street by taps, from the base's button through the copies and the score battle,
 * and checks captions, requests and player data after each stretch. Each test starts from its own
 * game that is not signed in yet; a test calls signIn, or edits the player instead and goes
 * straight on to its taps. The score battle hangs on the time of day, so its tests move the clock
 * before they enter. Faked refusals stand in for a failing server, while expectSameAsServer closes
 * the tests whose steps ran against the real local one.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "modules/daily/daily_screen.h"
#include "rules/error_codes.h"
#include "rules/score_battle.h"
#include "server/player.h"

namespace velmora {
namespace {

class Daily : public testing::Test {
protected:
    // Moves the clock by the difference between the wanted second of the local day and the present
    // one: from 10:00 to 10:30 that is 1800. The tap comes after the move, so the street opens at
    // the new time.
    void enterAt(int secondsOfDay) {
        game.advanceClock(secondsOfDay - game.clock().secondsOfLocalDay(game.clock().now()));
        game.tap("main_aliveButton");
    }

    void taps(std::initializer_list<std::string_view> outlets) {
        for (const std::string_view outlet : outlets) game.tap(outlet);
    }

    /// Scores for a while, then gives up.
    void holdOffTheHorde() {
        // The score must have time to grow, since a caller expects more than nought. The last
        // second lets the fight's report and the page's own request come back, also with a slow
        // line.
        awaitFight(game);
        game.wait(15);
        taps({"mBattlePauseBtn", "mExitBattleBtn"});
        game.untilShown("mPveScoreBattleLayer");
        game.wait(1);
    }

    bool says(std::string_view key) const { return game.shows(Util::getLan(key)); }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(Daily, ACopyIsPlayedUntilItsEntriesAreUsedUp) {
    game.signIn();
    taps({"main_aliveButton", "buildBtn1", "copy4001"});
    // A tap beside the board closes it with a click, while the page beneath stays and needs its
    // own close button.
    game.tapAt({20, 600});
    EXPECT_FALSE(game.find("mChooseBoard"));
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/click_special.mp3");
    taps({"mDailyPassCloseBtn", "buildBtn2", "copy4004"});
    EXPECT_TRUE(says("DailyPass_note_NotOpen"));
    game.tap("mDailyPassCloseBtn");
    // The two rounds use up both entries: the board shows 2/2, then 1/2, and the third visit after
    // the loop is told that the limit is reached.
    for (const char* left : {"2/2", "1/2"}) {
        taps({"buildBtn1", "copy4001"});
        EXPECT_EQ(game.textOf("mEntries"), Util::getLan("DESC_EnterTimes") + ":" + left);
        EXPECT_FALSE(game.canTap("mDifficulty3"));
        taps({"mDifficulty2", "btnEnter"});
        winStageAtOnce(game, "mDailyPassLayer");
    }
    taps({"buildBtn1", "copy4001"});
    EXPECT_TRUE(says("DailyPass_note_EnterTimesMax"));
    taps({"mDailyPassCloseBtn", "mDailyPassBackBtn"});
    game.expectSameAsServer();
}

TEST_F(Daily, TooLittleEnergyOpensThePurchaseWhichTheTopBarFollows) {
    game.editPlayer([](server::Player& player) { player.energy = 2; });
    taps({"main_aliveButton", "buildBtn1", "copy4002", "doneButton"});
    EXPECT_FALSE(game.find("mChooseBoard"));
    // The purchase adds 100 to the 2 that were left, so the energy may stand above the 100 shown
    // after the slash.
    EXPECT_EQ(game.textOf("mEnergyText"), "102/100");
    EXPECT_EQ(game.textOf("mLabelTTFDiamond"), "9950");
}

TEST_F(Daily, TheWayToTheStoreLeavesTheStreet) {
    game.editPlayer([](server::Player& player) {
        player.cash = 0;
        player.energy = 2;
    });
    // Puts a bare node named "store" in place of the real page, so that the test sees the route
    // taken and nothing else opens.
    use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
    taps({"main_aliveButton", "mEnergyBuyBtn", "doneButton", "doneButton"});
    EXPECT_TRUE(game.find("store"));
    EXPECT_FALSE(game.find("mDailyPassLayer"));
    EXPECT_NE(CurrentExitFunc(), ExitFunc{DailyPassLayerExit});
    game.wait(3);
    EXPECT_TRUE(game.requests("shop/energy").empty());
}

TEST_F(Daily, TheScoreBattleIsRefusedOutsideItsWindow) {
    game.signIn();
    enterAt(kRaidOpens - 10);
    EXPECT_TRUE(game.find("mScoreAlert"));
    taps({"buildBtn3", "mPveScoreMainBtn"});
    EXPECT_TRUE(says("Incoming_TimeNotUp"));
    // The window opens during this wait, yet the refused tap must not turn into a fight by itself.
    game.wait(10);
    EXPECT_FALSE(game.find("mPveScoreClock"));
    game.advanceClock(16 * kSecondsPerMinute);
    game.tap("mPveScoreMainBtn");
    EXPECT_TRUE(says("Incoming_End"));
    EXPECT_TRUE(game.requests("pve/init").empty());

    taps({"mPveScoreBattleBackBtn", "mDailyPassBackBtn", "main_aliveButton"});
    EXPECT_FALSE(game.find("mScoreAlert"));
    game.tap("buildBtn3");
    EXPECT_EQ(game.textOf("mPveScoreTimeDesc"), Util::getLan("Incoming_End"));
}

TEST_F(Daily, AWindowSixteenHoursAwayIsTomorrowsOnceTheClockHasTicked) {
    game.signIn();
    game.tap("main_aliveButton");
    RaidRecord& raid = use<CampaignState>().UserDailyPassInfo.raid;
    // Writes the record through a reference into the live state, then reads the caption either by
    // opening the page afresh or by refreshing the page that is already open.
    const auto captionFor = [&](std::int64_t seconds, bool refreshed) {
        raid = {.id = kScoreStageId, .state = 0, .time = seconds};
        if (refreshed) {
            use<PlayerData>().refreshPveScore();
        } else {
            game.tap("buildBtn3");
        }
        const std::string caption = game.textOf("mPveScoreTimeDesc");
        if (!refreshed) game.tap("mPveScoreBattleBackBtn");
        return caption;
    };
    // The two ways differ at exactly 16 hours: opening still counts 57600 seconds as a coming
    // start and 57601 as over, while a refresh already counts 57600 as over and 57599 as coming.
    EXPECT_EQ(captionFor(16 * kSecondsPerHour + 1, false), Util::getLan("Incoming_End"));
    EXPECT_EQ(captionFor(16 * kSecondsPerHour, false), Util::getLan("Incoming_StartTime"));
    // The refresh cases below read the page without opening it, so it has to be on show first.
    game.tap("buildBtn3");
    EXPECT_EQ(captionFor(16 * kSecondsPerHour, true), Util::getLan("Incoming_End"));
    EXPECT_EQ(captionFor(16 * kSecondsPerHour - 1, true), Util::getLan("Incoming_StartTime"));
}

TEST_F(Daily, TheScoreBattleIsFoughtRevivedRankedAndPaidTheNextDay) {
    game.signIn();
    enterAt(kRaidOpens);
    game.tap("buildBtn3");
    EXPECT_EQ(game.textOf("mPveScoreBox"), Util::getLan("Desc_NotInList"));
    game.tap("mPveScoreMainBtn");
    // With the line slow, the fight's report is still out when the daily copies ask for fresh data.
    game.setNetworkDelay(0.2);
    holdOffTheHorde();
    game.setNetworkDelay(0);
    EXPECT_GT(std::stoi(game.textOf("mPveScoreCoin")), 0);
    EXPECT_EQ(game.textOf("mPveScoreTimeDesc"), Util::getLan("Incoming_ReviveTime"));

    const Amount cash = userData().cash;
    // The first attempt is refused after the revive was agreed to; the next tap starts the fight
    // without asking again, so 20 diamonds go once, not twice.
    fakeRefusal("pve/init", static_cast<int>(ErrorCode::serverFault));
    taps({"mPveScoreMainBtn", "doneButton", "doneButton"});
    EXPECT_FALSE(game.find("mPveScoreClock"));
    game.tap("mPveScoreMainBtn");
    holdOffTheHorde();
    EXPECT_EQ(userData().cash, cash - 20) << "one revive pays for the fight that was refused at first";

    const PropCount tonics = raidPrize(std::stoi(game.textOf("mPveScoreBox"))).back();
    const Amount owned = use<WareHouseData>().getUserPropCount(tonics.prop_id);
    taps({"mPveScoreBattleBackBtn", "mDailyPassBackBtn"});
    game.advanceClock(12 * kSecondsPerHour);
    game.relaunch();
    game.signIn();
    game.tap("main_aliveButton");
    EXPECT_EQ(use<WareHouseData>().getUserPropCount(tonics.prop_id), owned + tonics.num);
    game.expectSameAsServer();
}

TEST_F(Daily, AStreetLeftAsSoonAsAScoreBattleEndsAsksForNothingMore) {
    game.signIn();
    enterAt(kRaidOpens);
    taps({"buildBtn3", "mPveScoreMainBtn"});
    awaitFight(game);
    game.wait(5);
    game.tap("mBattlePauseBtn");
    const std::size_t asked = game.requests("pve/activity").size();
    game.quickTap(game.node("mExitBattleBtn").worldBox().centre());
    game.until([&] { return game.find("mDailyPassLayer") != nullptr; }, "the daily runs");
    // Takes the street away the moment it appears, before the battle's end can refresh it; the
    // count of requests must stay as it was.
    game.node("mDailyPassLayer").removeFromParent();
    game.wait(1);
    EXPECT_EQ(game.requests("pve/activity").size(), asked);
    EXPECT_FALSE(game.find("mPveScoreBattleLayer"));
}

TEST_F(Daily, RulesAndRanksOpenWithoutScoresAndAClosedScreenAsksNoMore) {
    game.signIn();
    game.tap("main_aliveButton");
    // One refusal answers the request on opening, the other the repeat within the next two
    // seconds. With the third one further down, the total is 3; a removed screen that still asked
    // would make it 4.
    fakeRefusal("rank/raid", static_cast<int>(ErrorCode::serverFault));
    fakeRefusal("rank/raid", static_cast<int>(ErrorCode::serverFault));
    taps({"buildBtn3", "doneButton"});
    game.wait(2);
    taps({"doneButton", "mPveScoreRankBtn"});
    EXPECT_TRUE(game.canTap("closeButton")) << "an empty list opens an empty popup";
    taps({"closeButton", "mPveScoreRuleBtn"});
    EXPECT_TRUE(says("Incoming_Rule_1"));
    taps({"closeButton", "mPveScoreBattleBackBtn"});

    fakeRefusal("rank/raid", static_cast<int>(ErrorCode::serverFault));
    game.tap("buildBtn3");
    game.node("mPveScoreBattleLayer").removeFromParent();
    game.wait(2);
    EXPECT_EQ(game.requests("rank/raid").size(), 3U);
}

}  // namespace
}  // namespace velmora
