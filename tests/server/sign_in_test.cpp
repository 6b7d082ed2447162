/*
 * Sends week award, week bonus and notification requests through the server fixture and checks
 * both the replies and the player as saved. The clock decides which day a claim falls on, so tests
 * move it over day and week boundaries, while edit() changes the saved player to reach a VIP level
 * or a set of claimed days. Where a test sends several requests, the later ones depend on what the
 * earlier ones left behind.
 */
#include "rules/api/gifts.h"
#include "rules/api/session.h"
#include "server/game/inventory.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using SignInTest = ServerTest;

TEST_F(SignInTest, TheWeekFollowsTheUtcDayAndStartsAfreshOnMonday) {
    // The fixture's morning is 01:00 UTC on a Friday.
    client.send(WeekAwardRequest{});
    Player player = saved();
    ASSERT_TRUE(player.week);
    EXPECT_EQ(player.week->day, 5);
    ASSERT_EQ(player.week->week_list.size(), 7U);
    EXPECT_EQ(player.week->week_list[4].id, 5);
    EXPECT_GT(player.week->week_list[4].status, 0);

    clock.advance(2 * kSecondsPerDay + 22 * kSecondsPerHour);  // 23:00 UTC on Sunday.
    client.send(WeekAwardRequest{});
    player = saved();
    EXPECT_EQ(player.week->day, 7);
    EXPECT_GT(player.week->week_list[4].status, 0);
    expectRefused(WeekAwardRequest{}, ErrorCode::alreadyClaimed);

    // One hour on is exactly 00:00 UTC on Monday, so this claim opens a week in which Friday and
    // Sunday are unclaimed again.
    clock.advance(kSecondsPerHour);
    client.send(WeekAwardRequest{});
    player = saved();
    EXPECT_EQ(player.week->day, 1);
    EXPECT_EQ(player.week->week_list[4].status, 0) << "a new week";
    EXPECT_EQ(player.week->week_list[6].status, 0);
}

TEST_F(SignInTest, TheSyncsMeetBothMidnightsWithinASecondAndTheUtcOneBringsTheNewDay) {
    // The server's day ends at 16:00 UTC, the activity day at 00:00 UTC.
    const EpochSeconds midnight = kMorning - kSecondsPerHour + kSecondsPerDay;
    // Each wait is the seconds left to the coming boundary plus one, or 60 when none is near: 10
    // seconds before 16:00 UTC gives 11, and midnight itself gives 60.
    const struct {
        EpochSeconds at;
        int wait;
    } moments[] = {
        {kMorning, 60}, {midnight - 8 * kSecondsPerHour - 10, 11}, {midnight - 30, 31}, {midnight - 1, 2},
        {midnight, 60},
    };
    clock.set(midnight - 30);
    client.send(NotificationRequest{});
    // The wait is 31 seconds here, so the next sync lands one second past midnight, on Saturday,
    // day 6.
    clock.advance(client.send(NotificationRequest{}).next_time);
    const NotificationRecord sync = client.send(NotificationRequest{});
    const auto week = std::ranges::find(sync.list, NotificationAction::SIGN_IN_REWARD, &NotificationEntry::action);
    ASSERT_NE(week, sync.list.end()) << "the week's new day goes out with the first sync of the activity day";
    EXPECT_EQ(week->value["day"].asInteger(), 6);

    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.at);
        clock.set(moment.at);
        EXPECT_EQ(client.send(NotificationRequest{}).next_time, moment.wait);
    }
}

TEST_F(SignInTest, EveryDayOfTheWeekIsDoubledFromSomeVipLevel) {
    const WeekRecord week = saved().week.value();
    for (const SignInReward& day : week.week_list) {
        EXPECT_TRUE(tables->findProp(day.prop_id)) << day.id;
        EXPECT_GT(day.amount, 0) << day.id;
        // Level 0 would double the day for everyone, and a level above the maximum for no one.
        EXPECT_GE(day.double_, 1) << day.id;
        EXPECT_LE(day.double_, VIP_LEVEL_MAX) << day.id;
    }
    EXPECT_TRUE(tables->findProp(week.extra_gift.prop_id));
}

TEST_F(SignInTest, EachClaimIsPaidOnceAndTheBonusAfterFiveDays) {
    edit([](Player& player) { player.vip = 0; });
    const SignInReward friday = saved().week->week_list[4];
    // Read before the first claim, so that the later check covers both payments: for an amount of
    // 100 it expects 200 more.
    const Amount before = owned(friday.prop_id);
    EXPECT_EQ(client.send(WeekAwardRequest{}).status, 1);
    expectRefused(WeekAwardRequest{}, ErrorCode::alreadyClaimed);  // A make-up below the doubling level.
    edit([&](Player& player) { player.vip = friday.double_; });
    EXPECT_EQ(client.send(WeekAwardRequest{}).status, 2);
    EXPECT_EQ(owned(friday.prop_id), before + 2 * friday.amount);
    expectRefused(WeekAwardRequest{}, ErrorCode::alreadyClaimed);

    expectRefused(WeekExtraRequest{}, ErrorCode::notEarned);
    // Friday is already claimed at index 4, so marking indexes 0 to 3 makes five claimed days.
    edit([](Player& player) {
        for (int day = 0; day < 4; ++day) player.week->week_list[day].status = 1;
    });
    const SignInClaim extra = client.send(WeekExtraRequest{});
    EXPECT_EQ(extra.status, 1);
    EXPECT_EQ(extra.prop.at(0).prop_id, saved().week->extra_gift.prop_id);
    expectRefused(WeekExtraRequest{}, ErrorCode::alreadyClaimed);
}

}  // namespace
}  // namespace velmora::server
