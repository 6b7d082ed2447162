/*
 * Checks the clock that regenerates energy, keeps server time and polls for notifications,
 * together with the red dots that depend on it. The fixture writes a player record, starts the
 * clock from it and then lets seconds pass in one late tick, so the sums must hold for gaps of any
 * length. The poll tests start a whole newcomer game and count the requests that go out. Energy
 * comes back at one point per 300 seconds up to 100, which the worked figures below rely on.
 */
#include "data/game_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/energy_display.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/home.h"
#include "core/routes/session.h"
#include "core/system_timer.h"
#include "data/player_data.h"
#include "data/red_notice_manager.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/label.h"

namespace velmora {
namespace {

// Kept as a shared service, so a plain function without captures can count into it.
struct Calls {
    int count = 0;
};
// A named function, because the clock has to recognise it when a refresh list names it again.
void countCall() { ++use<Calls>().count; }

struct GameClockTest : testing::Test {
    // The record is filled before the clock starts from it. The last energy time lies the given
    // seconds back, and the next poll is far enough away not to disturb the sums.
    void start(Amount energy, int secondsIntoPeriod) {
        PlayerRecord& player = userData();
        player.energy = energy;
        player.server_time = 5'000'000;
        player.energy_time = player.server_time - secondsIntoPeriod;
        player.notification.next_time = 1'000'000;
        clock.start();
        game.wait(0.1);
    }

    /// All in one late tick.
    void pass(int seconds) {
        // All but one second passes without a tick; the wait then brings the tick that has to
        // catch up.
        game.advanceClock(seconds - 1);
        game.wait(1);
    }

    Driver game{Start::bare};
    GameClock& clock = use<GameClock>();
};

TEST_F(GameClockTest, ALateTickGivesEveryPointThatFellDueAndTheDisplayFollows) {
    start(90, 100);
    Node& bar = uiLayer().add();
    bar.add<Label>().setTag(1);
    bar.setPosition(200, 200);
    Node& countdown = bar.add();
    CreateEnergyTime(countdown);
    // Minutes, colon and seconds, each a label of its own on one line, the seconds 2 points after the colon.
    const auto part = [&countdown](int tag) -> const Label& { return *countdown.childByTag<Label>(tag); };
    const auto shown = [&] { return part(1).text() + part(2).text() + part(3).text(); };
    EXPECT_EQ(shown(), "03:20");
    EXPECT_EQ(part(2).text(), ":");
    // Letter to letter, so past the outline's margin on each side.
    const auto letters = [&part](int tag) {
        const float margin = std::ceil(part(tag).style().outline);
        const Rect box = part(tag).worldBox();
        return std::pair{box.x + margin, box.right() - margin};
    };
    EXPECT_FLOAT_EQ(letters(2).first, letters(1).second);
    EXPECT_FLOAT_EQ(letters(3).first, letters(2).second + 2);
    EXPECT_FLOAT_EQ(part(3).worldBox().y, part(1).worldBox().y);

    // The first point is due after 200 seconds and the second after 500, so 700 seconds give 92
    // and leave 100 to the next, shown as 01:40. Eight missing points less the 200 seconds already
    // run are 2200.
    pass(700);
    EXPECT_EQ(clock.Energy_Remain_Seconds(), 2200);
    EXPECT_EQ(clock.Server_Time(), 5'000'700 + Server_TimeZone);
    game.expect("92/100");
    EXPECT_EQ(shown(), "01:40");

    // More than the 2200 seconds still needed: the energy stops at 100 and the countdown goes.
    pass(9000);
    game.expect("100/100");
    EXPECT_FALSE(game.shows(":"));
}

TEST_F(GameClockTest, RegenerationRunsExactlyWhileEnergyIsMissingWhoeverChangesIt) {
    start(100, 0);
    // More than the 100 held, so nothing is taken. Just the next 5 count: five periods of 300
    // seconds, less one second, are 1499.
    clock.EnergyChange(-101);
    clock.EnergyChange(-5);
    EXPECT_EQ(clock.Energy_Remain_Seconds(), 1499);

    // Four points from elsewhere leave one missing, and the clock has to notice although it did
    // not make the change.
    use<PlayerData>().updateEnergy(4);
    pass(1499);
    EXPECT_EQ(userData().energy, 100);

    clock.EnergyChange(-5);
    // 95 + 50 = 145 is above the limit, so regeneration stops and the extra energy is kept.
    use<PlayerData>().updateEnergy(50);
    pass(3000);
    EXPECT_EQ(userData().energy, 145);
    EXPECT_EQ(clock.Energy_Remain_Seconds(), 0);
}

// A sleeping machine: the whole night comes in one tick, and signs nobody out.
/// As a damaged reply may tell them: the countdown stays a figure, and the energy regenerates on.
TEST_F(GameClockTest, TimesOutOfAllReasonLeaveASoundCountdown) {
    constexpr auto kMost = std::numeric_limits<EpochSeconds>::max();
    constexpr auto kLeast = std::numeric_limits<EpochSeconds>::min();
    // The pairs lie so far apart that their plain difference would not fit the type.
    for (const auto& [serverTime, energyTime] :
         {std::pair{EpochSeconds{0}, kMost}, {kMost, EpochSeconds{-1}}, {kLeast, kMost}, {kMost, kLeast}}) {
        SCOPED_TRACE(testing::Message() << serverTime << " " << energyTime);
        start(50, 0);
        clock.SetUserEnergy(50, serverTime, energyTime);
        game.wait(1.1);
        EXPECT_GE(clock.Energy_Remain_Seconds(), 0);
        EXPECT_LE(clock.Energy_Remain_Seconds(), MAX_ENERGY_VALUE * kEnergyRestoreSeconds);
        // Filling 50 points takes 15,000 seconds, so two days are ample even when the countdown
        // starts at its longest.
        pass(2 * kSecondsPerDay);
        EXPECT_EQ(userData().energy, MAX_ENERGY_VALUE);
    }
}

/// A damaged reply may name any count of levels: the player rises only as far as the reply and the tables agree.
TEST_F(GameClockTest, LevelsGainedAreBoundByTheLevelNamedAndTheLastLevel) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // The table has a row for each step up, so the last level is one more than its rows.
    const int top = static_cast<int>(gameData().userexp.size()) + 1;
    struct Case {
        int levels, named, expected;
    };
    // From level 10 the smaller of the two claims wins: two levels gained with a huge named level
    // give 12, and a huge gain with 12 named gives 12 too. A negative gain or a lower named level
    // leaves the player at 10.
    for (const auto& [levels, named, expected] :
         {Case{2, 12, 12}, {kMost, 12, 12}, {2, kMost, 12}, {kMost, kMost, top}, {-5, 5, 10}, {3, 5, 10}}) {
        SCOPED_TRACE(testing::Message() << levels << " " << named);
        start(50, 0);
        userData().level = 10;
        const int gained = clock.GainLevels(levels, named);
        EXPECT_EQ(userData().level, expected);
        EXPECT_EQ(gained, expected - 10);
        if (expected == 12) {
            // The two steps up to level 12 bring 20 and 30 energy, on top of the 50 held.
            EXPECT_EQ(userData().energy, 50 + 20 + 30);
        }
    }
}

TEST_F(GameClockTest, AGapOfAnyLengthIsCaughtUpInOneTickAndLogsNobodyOut) {
    use<SessionRoutes>().logoutFromUserCenter = [](std::string_view) { countCall(); };
    start(90, 100);
    pass(1);
    // With the second before it, 21,602 seconds have passed since the start.
    pass(21601);
    EXPECT_EQ(userData().energy, 100);
    EXPECT_EQ(clock.Server_Time(), 5'021'602 + Server_TimeZone);
    pass(30 * kSecondsPerHour);
    EXPECT_EQ(clock.Server_Time(), 5'021'602 + 30 * kSecondsPerHour + Server_TimeZone);
    EXPECT_EQ(use<Calls>().count, 0);
}

TEST(NotificationPoll, GoesOutEachPeriodAndReachesOnlyTheOpenScreensThatCare) {
    Driver game(Start::newcomer);
    // Takes the place of the home screen's handler and asks for one refresh function by name.
    use<HomeRoutes>().KeepStepCallback = [](const NotificationRecord&) {
        use<GameClock>().runCareRefreshFuncs({countCall});
    };
    Lifetime screen;
    use<GameClock>().addCareRefreshFunc(screen, countCall);
    // Belongs to the same open screen but is not in the list that the handler runs, so calling it
    // fails the test.
    use<GameClock>().addCareRefreshFunc(screen, [] { FAIL(); });
    const auto awaitPoll = [&] {
        game.advanceClock(userData().notification.next_time);
        game.wait(2);
    };

    awaitPoll();
    // Ending the lifetime removes its functions: the second poll still goes out, but the count
    // stays at 1.
    screen.end();
    awaitPoll();
    EXPECT_EQ(game.requests("user/notification").size(), 2U);
    EXPECT_EQ(use<Calls>().count, 1);
}

TEST(NotificationPoll, AsksAgainForWhatALostReplyCarried) {
    Driver game(Start::newcomer);
    std::vector<bool> askedAgain;
    // An empty optional lets a request go on as usual. Polls are noted, and the first gets an
    // empty response, which counts as lost.
    use<Network>().intercept = [&](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (!request.url.ends_with("user/notification")) return std::nullopt;
        askedAgain.push_back(request.form->contains("again"));
        return askedAgain.size() == 1 ? std::optional(HttpResponse{}) : std::nullopt;
    };
    for (int poll = 0; poll < 3; ++poll) {
        game.advanceClock(userData().notification.next_time);
        game.wait(2);
    }
    // The second poll asks again because the first reply was lost; the third does not, since the
    // second was answered.
    EXPECT_EQ(askedAgain, (std::vector{false, true, false}));
}

TEST(RedDots, FollowTheFreeDrawAndTheNotificationList) {
    Driver game(Start::bare);
    use<FreeDraw>().setSecondsLeft(5);
    userData().notification.list = {{NotificationAction::FRIEND, Json::ofInteger(0)}};
    EXPECT_FALSE(RedNoticeManager::hasNotice());

    game.advanceClock(5);
    EXPECT_TRUE(RedNoticeManager::summonHeroNotice());
    // Puts the free draw off again, so the dot below can come from nothing but the friend
    // notification.
    use<FreeDraw>().setSecondsLeft(5);
    userData().notification.list[0].value = Json::ofInteger(2);
    EXPECT_TRUE(RedNoticeManager::hasNotice());
}

}  // namespace
}  // namespace velmora
