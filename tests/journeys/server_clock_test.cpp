#include <gmock/gmock.h>

#include "core/server_time.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "host/director.h"
#include "host/net/network.h"
#include "host/scheduler.h"
#include "server/player.h"

namespace velmora {
namespace {

/// Half an hour before midnight on the server's clock.
constexpr EpochSeconds kLateEvening = 1'799'107'200 + 23 * kSecondsPerHour + 30 * kSecondsPerMinute;

int energyShown(const Driver& game) { return std::stoi(game.textOf("mLabelTTFStrength")); }

TEST(ServerClock, AnHourOfPauseOrOfBattlesAtThreefoldSpeedMovesNoFigureOfServerTime) {
    struct Case {
        const char* what;
        std::function<void()> slowDown;
    };
    for (const Case& c : {Case{"paused", [] { use<Director>().pause(); }},
                          Case{"threefold", [] { use<Scheduler>().setTimeScale(3); }}}) {
        SCOPED_TRACE(c.what);
        Driver game(DriverOptions{.time = kLateEvening});
        game.editPlayer([](server::Player& player) { player.energy = 40; });
        game.relaunch();
        game.signIn();
        ASSERT_TRUE(use<ActivityCenterData>().getUData()) << "the home screen has fetched the day's activities";
        const int energy = energyShown(game);
        const EpochSeconds before = use<ServerTime>().now();

        c.slowDown();
        game.wait(20 * kSecondsPerMinute);
        EXPECT_TRUE(use<ActivityCenterData>().getUData()) << "it is not midnight yet";
        game.wait(40 * kSecondsPerMinute);
        EXPECT_EQ(use<ServerTime>().now() - before, kSecondsPerHour);
        EXPECT_EQ(energyShown(game), energy + kSecondsPerHour / kEnergyRestoreSeconds);
        EXPECT_FALSE(use<ActivityCenterData>().getUData()) << "the day's activities were cleared at midnight";
        use<Director>().resume();
        use<Scheduler>().setTimeScale(1);
        game.expectSameAsServer();
    }
}

// A sleeping machine: hours pass between two frames, and the player stays signed in however many.
TEST(ServerClock, AfterTheDeviceClockJumpsTheNextFrameShowsTheNewDay) {
    for (const int hours : {5, 8, 30}) {
        SCOPED_TRACE(hours);
        Driver game(DriverOptions{.time = kLateEvening});
        game.editPlayer([](server::Player& player) { player.energy = 40; });
        game.relaunch();
        game.signIn();
        ASSERT_TRUE(use<ActivityCenterData>().getUData());

        game.advanceClock(hours * kSecondsPerHour);
        game.wait(1);
        EXPECT_TRUE(game.isSignedIn());
        EXPECT_TRUE(game.canTap("main_radarButton"));
        EXPECT_EQ(energyShown(game), 100);
        EXPECT_FALSE(use<ActivityCenterData>().getUData()) << "the day's activities were cleared";
        game.expectSameAsServer();
    }
}

TEST(ServerClock, AJumpThatEndsJustBeforeMidnightClearsTheDayOnItsSecond) {
    constexpr EpochSeconds kMidnight = kLateEvening + 30 * kSecondsPerMinute;
    Driver game(DriverOptions{.time = kMidnight - 8 * kSecondsPerHour - kSecondsPerMinute});
    ASSERT_TRUE(use<ActivityCenterData>().getUData());
    // Eight hours, less what start-up took, to two seconds before midnight.
    game.advanceClock(static_cast<double>(kMidnight - 2 - use<ServerTime>().now()));
    game.wait(1);
    EXPECT_TRUE(use<ActivityCenterData>().getUData()) << "a second before midnight";
    game.wait(1.1);
    EXPECT_FALSE(use<ActivityCenterData>().getUData());
    EXPECT_TRUE(game.isSignedIn());
}

}  // namespace
}  // namespace velmora
