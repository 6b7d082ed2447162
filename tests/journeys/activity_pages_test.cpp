/*
 * Plays the weekly sign-in, the temporary shelter, the festival and the welfare week on a clock
 * that the tests move. A shared fixture holds the driver and reads rows, dots and claim buttons;
 * the fixtures derived from it choose the starting moment, the calendar or the save. The order
 * matters: calendar first, then the edit or sign-in that loads it, then the centre. The expected
 * seconds are worked out from one Tuesday, 04:00 UTC, so changing that moment shifts the windows
 * and the day ends used throughout.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/error.h"
#include "centre_rows.h"
#include "core/game_tables.h"
#include "core/routes/home.h"
#include "core/routes/session.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "host/director.h"
#include "host/native/key_value_store.h"
#include "host/net/network.h"
#include "host/notifications.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"
#include "mishaps.h"
#include "rules/lists.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;
// Stands for the bonus row wherever a day's number is taken; being negative, it cannot clash with
// the days 1 to 7.
constexpr int kBonus = -1;
constexpr EpochSeconds kDay = kSecondsPerDay;
/// The driver's moment: a Tuesday, 04:00 UTC, the opening second of the shelter's first window.
const EpochSeconds kTuesday = DriverOptions().time;

/// Each case signs in with its own calendar and save: its first `editPlayer` signs in, else its `signIn`.
DriverOptions on(EpochSeconds moment, Start start = Start::veteran) {
    return {.start = start, .time = moment, .signInLater = true};
}

/// A calendar of one activity, open from the account's first day.
std::vector<server::CalendarRow> only(int type, int days) {
    // The name's key is built from the type, so type 4 gives ACTIVITY_NAME_4.
    return {{.type = type, .name = fmt::format("ACTIVITY_NAME_{}", type), .days = days}};
}

// Base of the page tests, holding a driver that starts signed out at the given moment. Its helpers
// look nodes up afresh at each call, so they stay valid when the centre is closed and opened
// again.
class ActivityPages : public testing::Test {
protected:
    explicit ActivityPages(DriverOptions options = on(kTuesday)) : game(std::move(options)) {}

    // The empty edit changes nothing in the save. It is there for the sign-in that comes with it,
    // after the server already has the new calendar.
    void useCalendar(std::vector<server::CalendarRow> calendar) {
        game.server().setCalendar(std::move(calendar));
        game.editPlayer([](server::Player&) {});
    }

    void openCentre() {
        game.tap("mActivityButton");
        game.wait(1);
    }
    void closeCentre() { game.tap("mBtnClose"); }
    void select(int type) { selectCentreRow(game, type); }
    // The row's dot is a node that is shown or hidden, so its visibility is read; the home
    // screen's dot below is judged by whether it can be found at all.
    bool rowDot(int type) const { return centreRowIcon(game, type).parent()->named("mDot").isVisible(); }
    bool homeDot() const { return game.find("Main_Notice_Activity") != nullptr; }

    Node& day(int id) const { return game.node(id == kBonus ? "mSignInBonus" : fmt::format("mSignInDay{}", id)); }
    // A row without a state label and one whose label is hidden both read as an empty string, so a
    // stale text on a hidden label cannot pass for the state.
    std::string state(int id) const {
        const Label* label = day(id).childByTag<Label>(8);
        return label && label->isVisible() ? label->text() : "";
    }
    // The button exists in the row either way and is merely hidden when there is nothing to claim,
    // so its presence alone would prove nothing.
    bool claimable(int id) const { return day(id).childByTag<Button>(1)->isVisible(); }
    void claim(int id) { game.tap(*day(id).childByTag<Button>(1)); }

    static std::string lan(std::string_view key) { return Util::getLan(key); }

    // Mutable, so that the const readers above can hand the driver on without a const.
    mutable Driver game;
};

// The weekly sign-in.

class ActivitySignIn : public ActivityPages {
protected:
    // One day after the base moment, Wednesday 04:00 UTC: day 3 is today, days 1 and 2 are past
    // and 4 to 7 are still to come.
    ActivitySignIn() : ActivityPages(on(kTuesday + kDay)) {}
    /// What the server pays for today, counting the doubling of the player's VIP level.
    Amount payOf(int id) {
        const server::Player saved = game.savedPlayer();
        // Days count from 1 and the list from 0. The bonus is not part of this list, so its id
        // must not be passed here.
        const SignInReward& reward = saved.week->week_list.at(id - 1);
        // With an amount of 50 and doubling from VIP 3, a player at VIP 3 gets 100 and one at VIP
        // 2 gets 50.
        return reward.amount * (saved.vip >= reward.double_ ? 2 : 1);
    }
};

TEST_F(ActivitySignIn, OnAWednesdayOnlyTodayHasAButtonAndItsClaimShowsOnBothScreens) {
    game.signIn();
    openCentre();
    select(Type::TYPE_SIGN_IN);
    for (const int missed : {1, 2}) EXPECT_EQ(state(missed), lan("SIL_MISS"));
    for (const int later : {4, 5, 6, 7}) EXPECT_EQ(state(later), lan("Desc_TaskTimeNotUp"));
    for (const int other : {kBonus, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(claimable(other)) << other;
    EXPECT_EQ(state(kBonus), lan("CHARGE_FEEDBACK_CANNOT_FETCH"));
    // The title carries the days signed so far and the days needed, here 0 of 5.
    EXPECT_EQ(day(kBonus).childByTag<Label>(0)->text(), Util::getLan("SIGNIN_TOTAL_TITLE", 0, 5));
    EXPECT_GT(day(kBonus).worldBox().y, day(3).worldBox().y) << "the bonus first, then today";
    EXPECT_GT(day(3).worldBox().y, day(1).worldBox().y) << "then the week from Monday";
    ASSERT_TRUE(claimable(3));
    EXPECT_TRUE(rowDot(Type::TYPE_SIGN_IN));
    EXPECT_EQ(day(3).childByTag<Label>(0)->text(),
              Util::getLan("SIGNIN_EVERYDAY_TITLE", lan("SIGNIN_EVERYDAY_WEEKDAY3"),
                           game.savedPlayer().week->week_list[2].double_));
    for (const int slot : {2, 4, 5}) EXPECT_FALSE(day(3).childByTag(slot)->isVisible()) << "slot " << slot;

    // Balance and pay are read before the claim, since the check afterwards needs the difference
    // that this one claim makes.
    const Amount diamonds = use<PlayerData>().getCash();
    const Amount paid = payOf(3);
    claim(3);
    EXPECT_TRUE(game.shows(lan("CHARGE_FEEDBACK_FETCH_SUCCESS")));
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds + paid) << "Wednesday pays diamonds, double from VIP 3";
    EXPECT_EQ(state(3), lan("SIL_GOT"));
    EXPECT_FALSE(claimable(3));
    EXPECT_FALSE(rowDot(Type::TYPE_SIGN_IN));
    game.expectSameAsServer();

    // The older sign-in panel keeps its own copy of the week, which the claim changed too.
    closeCentre();
    use<HomeRoutes>().onDailyMaketClicked();
    game.settle();
    EXPECT_EQ(game.node("signIn3").named<Label>("mStampStr").text(), lan("SIL_GOT"));
}

TEST_F(ActivitySignIn, TheFifthDayOpensTheBonusAtOnceAndTheNextDayMovesOn) {
    game.server().setCalendar(only(Type::TYPE_SIGN_IN, 0));  // Alone, so that the home screen's dot is its own.
    game.editPlayer([](server::Player& player) {
        player.week->day = 5;  // As if it were Friday: four days signed, once or double.
        // The statuses come out as 1, 2, 1 and 2. The title below still counts four, so a day
        // signed with double pay counts as one day.
        for (const int signedDay : {0, 1, 2, 3}) player.week->week_list[signedDay].status = 1 + signedDay % 2;
    });
    // Takes the clock from Wednesday to Friday 04:00 UTC, so that it agrees with day 5 written
    // into the save above.
    game.advanceClock(2 * kDay);
    game.wait(2);
    openCentre();
    select(Type::TYPE_SIGN_IN);
    EXPECT_EQ(day(kBonus).childByTag<Label>(0)->text(), Util::getLan("SIGNIN_TOTAL_TITLE", 4, 5));
    // This is the fifth signed day. The bonus has to open on the page as it stands, and still be
    // open after the centre is built anew.
    claim(5);
    ASSERT_TRUE(claimable(kBonus)) << "five days signed";
    EXPECT_TRUE(rowDot(Type::TYPE_SIGN_IN));
    closeCentre();
    openCentre();
    select(Type::TYPE_SIGN_IN);
    ASSERT_TRUE(claimable(kBonus));
    const Amount chests = game.savedPlayer().week->extra_gift.amount;
    (void)chests;
    claim(kBonus);
    EXPECT_EQ(state(kBonus), lan("SIL_GOT"));
    EXPECT_FALSE(rowDot(Type::TYPE_SIGN_IN));
    EXPECT_EQ(game.savedPlayer().week->extra_gift.status, 1);
    game.expectSameAsServer();
    closeCentre();
    EXPECT_FALSE(homeDot()) << "the bonus and today both claimed";

    // Saturday, past 00:00 UTC: Friday is signed, Saturday waits, and the older panel's claim shows here.
    game.advanceClock(20 * kSecondsPerHour + 1);
    game.wait(70);  // The next poll brings the player record's week of the new day.
    openCentre();
    select(Type::TYPE_SIGN_IN);
    EXPECT_EQ(state(5), lan("SIL_GOT"));
    EXPECT_TRUE(claimable(6));
    closeCentre();
    use<HomeRoutes>().onDailyMaketClicked();
    game.settle();
    game.tap(game.node("signIn6").named("mItemBtn"));
    game.tap("mSILBtnClose");
    openCentre();
    select(Type::TYPE_SIGN_IN);
    EXPECT_EQ(state(6), lan("SIL_GOT"));
    EXPECT_FALSE(rowDot(Type::TYPE_SIGN_IN));
    game.expectSameAsServer();

    // Monday: a new week, nothing of the last one signed.
    closeCentre();
    // Two days on from just after Saturday's midnight is the start of Monday, where day 1 is today
    // again and day 6 lies ahead.
    game.advanceClock(2 * kDay);
    game.wait(70);
    openCentre();
    select(Type::TYPE_SIGN_IN);
    EXPECT_TRUE(claimable(1));
    EXPECT_EQ(state(6), lan("Desc_TaskTimeNotUp"));
    EXPECT_EQ(day(kBonus).childByTag<Label>(0)->text(), Util::getLan("SIGNIN_TOTAL_TITLE", 0, 5));
    EXPECT_TRUE(rowDot(Type::TYPE_SIGN_IN));
    game.expectSameAsServer();
}

// The temporary shelter.

TEST_F(ActivityPages, TheShelterGivesTheGrantedEnergyAtOnceAndWaitsOutsideItsWindows) {
    // The base moment is 04:00:00 UTC, the shelter's opening second, so this also shows that the
    // first second counts as inside.
    game.signIn();
    openCentre();
    select(Type::TYPE_TEMP_SHELTER);
    ASSERT_TRUE(game.canTap("mFetchButton"));
    EXPECT_EQ(game.textOf("mEnergyCount"), "60");
    // Read before the tap, because the grant is measured as the server's energy afterwards minus
    // this figure.
    const Amount energy = use<PlayerData>().getEnergy();
    game.tap("mFetchButton");
    // The grant is taken from the server's save instead of being assumed to be the 60 on show; the
    // client must then arrive at the same total.
    const Amount granted = game.savedPlayer().energy - energy;
    EXPECT_GT(granted, 0);
    EXPECT_EQ(use<PlayerData>().getEnergy(), energy + granted);
    EXPECT_TRUE(game.shows(Util::getLan("TEMP_SHELTER_FETCH_SUCCESS", "60", lan("Energy"))));
    EXPECT_EQ(game.textOf("mStatusLabel"), lan("SIL_GOT"));
    EXPECT_TRUE(game.find("mTakenMark") && !game.find("mNotYetMark"));
    EXPECT_FALSE(game.find("mFetchButton"));
    EXPECT_FALSE(rowDot(Type::TYPE_TEMP_SHELTER));
    game.expectSameAsServer();
    closeCentre();
    EXPECT_THAT(game.textOf("mLabelTTFStrength"), testing::StartsWith(std::to_string(energy + granted) + "/"));

    // Two hours on it is past 06:00 UTC and the first window is over. The row has to drop its
    // taken mark and wait for the next window, which opens at 10:00.
    game.advanceClock(2 * kSecondsPerHour);
    game.wait(1);
    openCentre();
    select(Type::TYPE_TEMP_SHELTER);
    EXPECT_EQ(game.textOf("mStatusLabel"), lan("Desc_TaskTimeNotUp"));
    EXPECT_TRUE(game.find("mNotYetMark") && !game.find("mTakenMark"));
    EXPECT_FALSE(game.find("mFetchButton"));
}

// One run of the dot test: the moment it starts, what disturbs the game before the window, and the
// window's first and last second.
struct ShelterDotCase {
    const char* what;
    EpochSeconds start;
    std::function<void(Driver&)> meanwhile;
    /// The window that the case waits for.
    EpochSeconds opens = kTuesday;
    // The last second that is still inside, 05:59:59 UTC for the first window; the dot may go from
    // the next second on.
    EpochSeconds closes = kTuesday + 2 * kSecondsPerHour - 1;
};

// The dot has to follow the server's time, whatever happens to the game's own: a paused director,
// a threefold time scale or a long sleep must not move the moment it lights or goes.
TEST(ShelterDot, LightsAtAWindowsStartAndGoesOneSecondAfterItsEnd) {
    const auto homeDot = [](const Driver& game) { return game.find("Main_Notice_Activity") != nullptr; };
    // The second window, from 10:00 UTC.
    const EpochSeconds second = kTuesday + 6 * kSecondsPerHour;
    // The jump case starts at 01:59:50 UTC, before the first window opens at 04:00, so that whole
    // window passes during the sleep and must leave no trace.
    for (const ShelterDotCase& c :
         {ShelterDotCase{"plain", kTuesday - 10, [](Driver&) {}},
          ShelterDotCase{"paused", kTuesday - 10, [](Driver&) { use<Director>().pause(); }},
          ShelterDotCase{"threefold", kTuesday - 10, [](Driver&) { use<Scheduler>().setTimeScale(3); }},
          // The device sleeps for eight hours, past the first window, and wakes ten seconds before the second.
          ShelterDotCase{"jump", second - 8 * kSecondsPerHour - 10,
                         [](Driver& game) { game.advanceClock(8 * kSecondsPerHour - 1); }, second,
                         second + 2 * kSecondsPerHour - 1}}) {
        Driver game(on(c.start));
        game.server().setCalendar(only(Type::TYPE_TEMP_SHELTER, 0));
        game.editPlayer([](server::Player&) {});
        EXPECT_FALSE(homeDot(game)) << c.what;
        c.meanwhile(game);
        // Sign-in leaves about ten seconds to the opening, so a limit of 15 allows for it while
        // still failing soon if the dot does not come.
        game.until([&] { return homeDot(game); }, std::string("the dot at the window's opening, ") + c.what, 15);
        EXPECT_GE(use<ServerTime>().now(), c.opens) << c.what;
        EXPECT_LE(use<ServerTime>().now(), c.opens + 1) << c.what;

        // Lands two seconds before the last one, at 05:59:57 for the first window, and the wait
        // then reaches 05:59:59, where the dot must still be on.
        game.advanceClock(static_cast<double>(c.closes - use<ServerTime>().now() - 2));
        game.wait(2);
        EXPECT_TRUE(homeDot(game)) << c.what << ": the last second is inside";
        game.until([&] { return !homeDot(game); }, std::string("the dot after the window, ") + c.what, 3);
        // Both bounds are needed: a dot gone at 05:59:59 would be too early, and one still there
        // after 06:00:01 too late.
        EXPECT_GE(use<ServerTime>().now(), c.closes + 1) << c.what;
        EXPECT_LE(use<ServerTime>().now(), c.closes + 2) << c.what;
        // Undoes the pause and the time scale after each case, so that the next one starts from
        // normal running.
        use<Director>().resume();
        use<Scheduler>().setTimeScale(1);
    }
}

// The festival and the welfare week.

TEST_F(ActivityPages, TheFestivalIsNewThroughItsFirstDayAndCountsDown) {
    // The calendar holds the festival alone, so the home screen's dot and the row's dot speak of
    // the same activity.
    useCalendar(only(Type::TYPE_DUANWU, 3));
    EXPECT_TRUE(homeDot());
    openCentre();
    EXPECT_TRUE(rowDot(Type::TYPE_DUANWU));
    EXPECT_THAT(game.textOf("timeLabel1"), testing::StartsWith(lan("LIMIT_GRADE_TIME") + ": "));
    EXPECT_EQ(game.textOf("descLabel"), lan("EVENT_27_MESAGE2"));
    EXPECT_EQ(game.textOf("descLabel2"), lan("EVENT_27_MESAGE1"));
    EXPECT_EQ(game.node("roleSprite").as<Sprite>().frameName(), "npc03_head_l.png");
    closeCentre();
    openCentre();
    EXPECT_TRUE(rowDot(Type::TYPE_DUANWU)) << "opening the page changes nothing";
    closeCentre();

    game.advanceClock(20 * kSecondsPerHour + 1);  // One second past the first day.
    game.wait(1);
    openCentre();
    // Some 20 hours after the first look it is Wednesday 00:00:01 UTC. The first day therefore
    // ends at midnight, not 24 hours after the player saw it.
    EXPECT_FALSE(rowDot(Type::TYPE_DUANWU));
    closeCentre();
    EXPECT_FALSE(homeDot());
}

// One activity with a countdown: how long it runs, and which label shows the time left after which
// caption.
struct NoticeCase {
    int type;
    int days;
    /// What the time label says before the time left.
    std::string caption;
    const char* label;
};

TEST_F(ActivityPages, TheNoticesCountDownThroughTheirLastSecondAndThenSayTheyHaveEnded) {
    // Its waits are set to the fraction of a second that a sign-in and a relaunch leave on the clock.
    game.signIn();
    // The festival comes first because it ends earlier. In the other order the clock would have to
    // go back for the second case.
    for (const NoticeCase& c : {NoticeCase{Type::TYPE_DUANWU, 3, lan("LIMIT_GRADE_TIME") + ": ", "timeLabel1"},
                                NoticeCase{Type::TYPE_WELFARE_WEEK, 7, "", "timeLabel"}}) {
        useCalendar(only(c.type, c.days));
        // Cutting 04:00 off the moment gives Tuesday's midnight. Three days from there, less one
        // second, is Thursday 23:59:59, and seven days give Monday 23:59:59.
        const EpochSeconds end = kTuesday - kTuesday % kDay + c.days * kDay - 1;
        // The centre is opened ten seconds before the end, while the activity still runs; the
        // second jump then happens under the open page, whose label has to catch up.
        game.advanceClock(static_cast<double>(end - 10 - use<ServerTime>().now()));
        openCentre();
        select(c.type);
        game.advanceClock(static_cast<double>(end - 1 - use<ServerTime>().now()));
        // The half second keeps the reading clear of the moment at which the label changes, here
        // and after the further second below.
        game.wait(1.5);
        EXPECT_EQ(game.textOf(c.label), c.caption + "1" + lan("SECOND")) << "its last second, " << c.type;
        game.wait(1);
        EXPECT_EQ(game.textOf(c.label), c.caption + lan("ACTIVITY_FINISHED")) << c.type;
        if (c.type == Type::TYPE_WELFARE_WEEK) {
            EXPECT_EQ(game.textOf("mTimeCaption"), lan("LIMIT_GRADE_TIME"));
            EXPECT_EQ(game.node("HeadIcon").as<Sprite>().frameName(), "nurse_head_l.png");
            for (int text = 1; text <= 8; ++text) {
                EXPECT_EQ(game.textOf(fmt::format("mDesc{}", text)), lan(fmt::format("WELFARE_WEEK_DESC{}", text)));
            }
        }
        closeCentre();
    }
}

TEST_F(ActivityPages, TheWelfareDotGoesOnceThePageWasOpenedOnThisDeviceForEveryAccount) {
    useCalendar(only(Type::TYPE_WELFARE_WEEK, 7));
    EXPECT_TRUE(homeDot());
    openCentre();
    // The row was built before its page set the flag, so its dot is still on in this first
    // opening.
    EXPECT_TRUE(rowDot(Type::TYPE_WELFARE_WEEK));
    EXPECT_EQ(game.node("HeadIcon").as<Sprite>().frameName(), "nurse_head_l.png");
    // No row was selected: as the calendar's one activity, the welfare page opens along with the
    // centre and sets the flag.
    EXPECT_TRUE(use<KeyValueStore>().getBool("welfareActivityOpened"));
    closeCentre();
    openCentre();
    EXPECT_FALSE(rowDot(Type::TYPE_WELFARE_WEEK)) << "gone at the next build of the list";
    closeCentre();

    // The flag is the device's, and outlives the run.
    game.relaunch();
    game.signIn();
    EXPECT_FALSE(homeDot());
}

// Adds what the welfare cases share: a player and a calendar for the week, and the way from the
// home screen to one stage and back.
class WelfareWeek : public ActivityPages {
protected:
    static constexpr Id kMapleStreet = 100102;

    /// A player without a VIP level, with the stage mastered, while only the welfare week runs.
    void startTheWeek(int vip = 0) {
        game.server().setCalendar(only(Type::TYPE_WELFARE_WEEK, 7));
        game.editPlayer([vip](server::Player& player) {
            player.vip = vip;
            // The save must already hold a record of this stage, as the result is used without a
            // check. Full stars are what makes the stage count as mastered.
            findBy(player.pve_pass, &PassRecord::id, kMapleStreet)->star = kStarsPerStage;
        });
    }
    // Must start on the home screen. The waits let the map and then the city come up before the
    // next tap needs them.
    void openStage() {
        game.tap("main_helicopterButton");
        game.wait(2);
        game.tap("city1001");
        game.wait(2);
        game.tap("stage" + std::to_string(kMapleStreet));
    }
    // A dialog with a done button is dismissed before the back button is tried again, and the loop
    // ends once the map's back button is gone.
    void leaveTheMap() {
        while (game.find("mWorldMapBackBtn")) game.tap(game.find("doneButton") ? "doneButton" : "mWorldMapBackBtn");
    }
};

TEST_F(WelfareWeek, LendsSingleSweepsAndDoubledDropsUntilOneSecondAfterItsEnd) {
    startTheWeek();
    const VipRow* lent = findBy(gameData().vip, &VipRow::vip, kWelfareVipRow);
    // The row is read through this pointer below, so a missing one has to end the test here.
    ASSERT_TRUE(lent);
    EXPECT_EQ(use<PlayerData>().getVIPLevel(), 0);
    // The borrowed row supplies the limits while the level stays the player's own, so the two must
    // not be taken from the same source.
    EXPECT_EQ(userVipData().vip, 0) << "the level shown stays 0";
    EXPECT_EQ(userVipData().energy_buy_num, lent->energy_buy_num);
    EXPECT_EQ(userVipData().gold_buy_num, lent->gold_buy_num);

    openStage();
    EXPECT_TRUE(game.shows(lan("WELFARE_TIP")));
    // The second button stays out of reach on borrowed rights: it explains the VIP level needed,
    // and no request may go out.
    game.tap("button2");
    EXPECT_TRUE(game.shows(lan("Desc_MultiFarmVipNeed")));
    EXPECT_TRUE(game.requests("pve/fast").empty());
    game.tap("button1");
    game.untilShown("mFarmResultClose");
    EXPECT_TRUE(game.shows(lan("DOUBLE_WELFARE_TIP")));
    game.tap("mFarmResultClose");
    EXPECT_EQ(game.requests("pve/fast").size(), 1U) << "the server took the sweep";
    game.expectSameAsServer();

    game.tap("btnEnter");
    awaitFight(game);
    // The win is announced by hand with full stars instead of being fought, which takes the game
    // straight to the settlement.
    use<NotificationCenter>().post(NotifycationBattleWin, kStarsPerStage);
    game.untilShown("mCombatSettleLayer");
    game.until([&] { return game.find("mWelfareTipLabel") != nullptr; }, "the settlement's note of doubled drops", 5);
    while (!game.find("mWorldMapLayer")) game.find("doneButton") ? game.tap("doneButton") : game.tapAt({20, 300});

    // One second after the last second of its seventh day.
    leaveTheMap();
    const EpochSeconds end = kTuesday - kTuesday % kDay + 7 * kDay - 1;
    // The target is one second past Monday 23:59:59, Tuesday 00:00:00 UTC, and the wait gives the
    // game time to notice it.
    game.advanceClock(static_cast<double>(end + 1 - use<ServerTime>().now()));
    game.wait(2);
    openStage();
    EXPECT_FALSE(game.shows(lan("WELFARE_TIP")));
    EXPECT_FALSE(game.find("button2"));
    // The same button that swept during the week now explains what is missing, because VIP 0 has
    // nothing left to borrow.
    game.tap("button1");
    EXPECT_TRUE(game.shows(lan("Desc_FarmVipNeed")));
}

TEST_F(WelfareWeek, APlayerWithAVipLevelBorrowsNothingYetSeesTheDoubledDrops) {
    startTheWeek(1);
    EXPECT_EQ(userVipData().vip, 1);
    openStage();
    EXPECT_FALSE(game.shows(lan("WELFARE_TIP")));
    // Here the sweep rests on the player's own VIP 1, so no tip about lending appears, while the
    // doubled drops still apply.
    game.tap("button1");
    game.untilShown("mFarmResultClose");
    EXPECT_TRUE(game.shows(lan("DOUBLE_WELFARE_TIP")));
    game.tap("mFarmResultClose");
    game.expectSameAsServer();
}

// Every claim of these pages is credited once, whatever happens to its reply.

struct CreditCase {
    // One claim and what befalls its reply. The bonus flag has a meaning for the sign-in alone.
    int type;
    Mishap mishap;
    /// The sign-in's bonus ("week/extra") in place of today's reward ("week/award").
    bool bonus = false;
};

// GoogleTest finds this by name next to the type and uses it to name the case in a failure;
// without it the message would show raw bytes.
void PrintTo(const CreditCase& credit, std::ostream* out) {
    *out << "type " << credit.type << (credit.bonus ? " bonus" : "") << ", mishap " << credit.mishap;
}

constexpr Id kGoldChest = 260007;

// Runs each claim through a mishap and compares the client's count with the server's. The helpers
// hide which of the three claims is meant: today's reward, the bonus or the shelter's energy.
class CreditedOnce : public ActivityPages, public testing::WithParamInterface<CreditCase> {
protected:
    // The moment is needed before the base fixture exists, so startOf is static and works from the
    // parameter alone.
    CreditedOnce() : ActivityPages(on(startOf(GetParam()))) {}

    // Tuesday 04:00 plus two days is Thursday 04:00; less four hours and one second, that is
    // Wednesday 23:59:59 UTC.
    static EpochSeconds lastSecondOfWednesday() { return kTuesday + 2 * kDay - 4 * kSecondsPerHour - 1; }
    static EpochSeconds startOf(const CreditCase& credit) {
        if (credit.type == Type::TYPE_TEMP_SHELTER) return kTuesday;
        // A Wednesday: at 04:00 UTC, or shortly before its end.
        return credit.mishap == Mishap::pastMidnight ? lastSecondOfWednesday() - 20 : kTuesday + kDay;
    }
    bool isSignIn() const { return GetParam().type == Type::TYPE_SIGN_IN; }
    int row() const { return GetParam().bonus ? kBonus : 3; }
    // The client's count of whatever the claim pays: chests for the bonus, diamonds for a day's
    // reward and energy for the shelter.
    Amount counter() const {
        if (GetParam().bonus) return use<WareHouseData>().getUserPropCount(kGoldChest);
        return isSignIn() ? use<PlayerData>().getCash() : use<PlayerData>().getEnergy();
    }
    Amount savedCounter() {
        const server::Player saved = game.savedPlayer();
        if (GetParam().bonus) {
            // Chests are added up over the whole bag, so several entries of the same item still
            // give the right total.
            Amount chests = 0;
            for (const PropPtr& item : saved.prop) chests += item->prop_id == kGoldChest ? item->amount : 0;
            return chests;
        }
        return isSignIn() ? saved.cash : saved.energy;
    }

    /// For the bonus, to a week whose first five days are signed.
    void signIn() {
        // A plain sign-in is enough for the other claims. The bonus needs five signed days, and
        // the edit that writes them signs in as well.
        if (!GetParam().bonus) return game.signIn();
        game.editPlayer([](server::Player& player) {
            for (const int signedDay : {0, 1, 2, 3, 4}) player.week->week_list[signedDay].status = 1;
        });
    }
    void openPage() {
        openCentre();
        select(GetParam().type);
    }
    Node& claimButton() const { return isSignIn() ? *day(row()).childByTag<Button>(1) : game.node("mFetchButton"); }
    // The sign-in row keeps its button and hides it, while the shelter's is looked up by name, so
    // each needs its own test.
    bool offersTheClaim() const { return isSignIn() ? claimable(row()) : game.find("mFetchButton") != nullptr; }
    std::string stateShown() const { return isSignIn() ? state(row()) : game.textOf("mStatusLabel"); }
};

TEST_P(CreditedOnce, WhateverBecomesOfTheReply) {
    signIn();
    openPage();
    const Amount before = counter();
    // The place is kept instead of the button, because the page and its nodes may be gone before
    // the mishap has run its course.
    const Point button = claimButton().worldBox().centre();
    tapThrough(game, button, GetParam().mishap);
    // The server's save decides what was granted. The client's count from before the tap is the
    // baseline, so both must have agreed until then.
    const Amount granted = savedCounter() - before;
    EXPECT_GT(granted, 0);
    // After a logout there is no page left to read, so that case is judged by the comparison with
    // the server and by the next login.
    if (GetParam().mishap != Mishap::logout) {
        EXPECT_EQ(counter(), before + granted);
        EXPECT_FALSE(offersTheClaim());
        EXPECT_EQ(stateShown(), lan("SIL_GOT")) << "the row shows the claim, also past 00:00 UTC";
    }
    game.expectSameAsServer();

    game.relaunch();
    game.signIn();
    // A reply that was lost or came twice would show here: the fresh login must bring the old
    // count plus exactly one grant.
    EXPECT_EQ(counter(), before + granted);
    if (GetParam().mishap != Mishap::pastMidnight) {
        openPage();
        EXPECT_FALSE(offersTheClaim());
    }
}

// The true at the end of a case picks the bonus. Midnight is tried with the day's reward alone,
// since the shelter's cases start at 04:00 UTC.
INSTANTIATE_TEST_SUITE_P(ActivityPages, CreditedOnce,
                         testing::Values(CreditCase{Type::TYPE_SIGN_IN, Mishap::none},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::replyDelayed},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::lineDown},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::pastMidnight},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::logout},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::none, true},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::replyDelayed, true},
                                         CreditCase{Type::TYPE_SIGN_IN, Mishap::logout, true},
                                         CreditCase{Type::TYPE_TEMP_SHELTER, Mishap::none},
                                         CreditCase{Type::TYPE_TEMP_SHELTER, Mishap::replyDelayed},
                                         CreditCase{Type::TYPE_TEMP_SHELTER, Mishap::lineDown},
                                         CreditCase{Type::TYPE_TEMP_SHELTER, Mishap::logout}));

}  // namespace
}  // namespace velmora
