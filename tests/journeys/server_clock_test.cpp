#include <gmock/gmock.h>

#include "core/server_time.h"
#include "core/user_data.h"
#include "data/activity_center_data.h"
#include "data/game_clock.h"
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

/// The seconds of the wait for the next point of energy, beside the energy.
int energyCountdownShown(const Driver& game) {
    const Node& countdown = game.node("mMainLayerEnergeTimeLayer");
    return std::stoi(game.textOf(*countdown.childByTag(1))) * 60 + std::stoi(game.textOf(*countdown.childByTag(3)));
}

/// What that countdown must show when a point was due at that moment, with another every period since.
int countdownTo(EpochSeconds pointDue) {
    const std::int64_t left = pointDue - use<ServerTime>().now();
    return static_cast<int>(((left - 1) % kEnergyRestoreSeconds + kEnergyRestoreSeconds) % kEnergyRestoreSeconds + 1);
}

/// In server seconds, to the millisecond.
double secondsUntil(EpochSeconds moment) {
    return static_cast<double>(moment * 1000 - use<ServerTime>().serverNowTimeMS()) / 1000;
}

struct SlowedClock {
    const char* what;
    void (*slowDown)();
};

/// Paused, or in battles at threefold speed.
class AnHourOfSlowedTime : public testing::TestWithParam<SlowedClock> {};

TEST_P(AnHourOfSlowedTime, MovesNoFigureOfServerTime) {
    const SlowedClock& c = GetParam();
    Driver game(
        DriverOptions{.time = kLateEvening, .editBeforeSignIn = [](server::Player& player) { player.energy = 40; }});
    game.relaunch();
    game.signIn();
    ASSERT_TRUE(use<ActivityCenterData>().getUData()) << "the home screen has fetched the day's activities";
    const int energy = energyShown(game);
    const EpochSeconds before = use<ServerTime>().now();
    const EpochSeconds nextPoint = before + use<GameClock>().secondsToNextEnergy();
    const EpochSeconds midnight = (before / kSecondsPerDay + 1) * kSecondsPerDay;

    c.slowDown();
    game.wait(secondsUntil(midnight) - 1);
    EXPECT_TRUE(use<ActivityCenterData>().getUData()) << "a second before midnight";
    // Each label beats once a second, and the beat may come up to a second late.
    EXPECT_NEAR(energyCountdownShown(game), countdownTo(nextPoint), 1);
    game.wait(2);
    EXPECT_FALSE(use<ActivityCenterData>().getUData()) << "the day's activities were cleared at midnight";
    game.wait(secondsUntil(before + kSecondsPerHour));
    EXPECT_EQ(use<ServerTime>().now() - before, kSecondsPerHour);
    EXPECT_NEAR(energyCountdownShown(game), countdownTo(nextPoint), 1);
    EXPECT_EQ(energyShown(game), energy + kSecondsPerHour / kEnergyRestoreSeconds);
    EXPECT_FALSE(use<ActivityCenterData>().getUData()) << "the day's activities were cleared at midnight";
    use<Director>().resume();
    use<Scheduler>().setTimeScale(1);
    game.expectSameAsServer();
}

INSTANTIATE_TEST_SUITE_P(ServerClock, AnHourOfSlowedTime,
                         testing::Values(SlowedClock{"Paused", [] { use<Director>().pause(); }},
                                         SlowedClock{"BattlesAtThreefoldSpeed",
                                                     [] { use<Scheduler>().setTimeScale(3); }}),
                         [](const auto& info) { return info.param.what; });

// A sleeping machine: hours pass between two frames, and the player stays signed in however many. After the longest,
// past the server's next day too, the new day's limits come at once.
TEST(ServerClock, AfterTheDeviceClockJumpsTheNextFrameShowsTheNewDay) {
    for (const int hours : {5, 8, 24}) {
        SCOPED_TRACE(hours);
        Driver game(DriverOptions{.time = kLateEvening, .editBeforeSignIn = [](server::Player& player) {
                                      player.energy = 40;
                                      player.limit.buy_gold = 3;
                                  }});
        game.relaunch();
        game.signIn();
        ASSERT_TRUE(use<ActivityCenterData>().getUData());
        game.wait(2);  // The machine sleeps after some play.

        game.advanceClock(hours * kSecondsPerHour);
        game.wait(1);
        EXPECT_TRUE(game.isSignedIn());
        EXPECT_TRUE(game.canTap("main_radarButton"));
        EXPECT_EQ(energyShown(game), 100);
        EXPECT_FALSE(use<ActivityCenterData>().getUData()) << "the day's activities were cleared";
        // The server's day turns at 16:00 on this clock. A whole day later the device's day counter stands where it
        // stood, so that no poll of its own would be due for a while yet.
        EXPECT_EQ(userData().limit.buy_gold, hours == 24 ? 0 : 3);
        game.expectSameAsServer();
    }
}

TEST(ServerClock, AJumpThatEndsJustBeforeMidnightClearsTheDayOnItsSecond) {
    constexpr EpochSeconds kMidnight = kLateEvening + 30 * kSecondsPerMinute;
    Driver game(DriverOptions{.time = kMidnight - 8 * kSecondsPerHour - kSecondsPerMinute});
    ASSERT_TRUE(use<ActivityCenterData>().getUData());
    // Eight hours, less what start-up took, to two seconds before midnight.
    game.advanceClock(secondsUntil(kMidnight) - 2);
    game.wait(1);
    EXPECT_TRUE(use<ActivityCenterData>().getUData()) << "a second before midnight";
    game.wait(2);
    EXPECT_FALSE(use<ActivityCenterData>().getUData());
    EXPECT_TRUE(game.isSignedIn());
}

}  // namespace
}  // namespace velmora
