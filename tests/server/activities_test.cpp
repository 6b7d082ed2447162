#include "rules/api/activities.h"

#include "base/error.h"
#include "rules/api/activity_list.h"
#include "rules/api/battle.h"
#include "rules/api/campaign.h"
#include "rules/api/gifts.h"
#include "rules/api/home.h"
#include "rules/api/recruit.h"
#include "rules/api/session.h"
#include "server/activities_fixture.h"
#include "server/call.h"
#include "server/game/activities.h"

namespace velmora::server {
namespace {

TEST_F(ActivitiesTest, ANewAccountMeetsTheCalendarsActivitiesEachWithItsState) {
    std::vector<int> types;
    for (const ActivityEntry& entry : listed()) {
        types.push_back(entry.type);
        EXPECT_EQ(entry.name, "ACTIVITY_NAME_" + std::to_string(entry.type));
        ASSERT_TRUE(entry.start) << entry.type;
        EXPECT_EQ(*entry.start % kSecondsPerDay, 0) << entry.type;
        EXPECT_LE(*entry.start, kTuesday) << entry.type;
        if (entry.end) {
            EXPECT_EQ((*entry.end + 1) % kSecondsPerDay, 0) << entry.type;
            EXPECT_GE(*entry.end, kTuesday) << entry.type;
        }
        EXPECT_EQ(entry.fetchCount.has_value(), entry.type == Type::TYPE_TEMP_SHELTER) << entry.type;
    }
    EXPECT_THAT(types, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19, 21, 24,
                                                     27, 28));

    EXPECT_FALSE(entryOf(Type::TYPE_MONTHLY_LOGIN_GIFT)->end) << "open until every gift is claimed";
    const auto month = dataOf<MonthLoginState>(Type::TYPE_MONTHLY_LOGIN_GIFT);
    EXPECT_EQ(month.status_today, 0);
    ASSERT_EQ(month.info.size(), 30U);
    EXPECT_EQ(month.info[29].day, 30);

    const auto levels = dataOf<LevelRushState>(Type::TYPE_LIMIT_GRADE);
    ASSERT_FALSE(levels.info.empty());
    EXPECT_EQ(levels.info[0].status, 0) << "a new player is below every level";
    EXPECT_FALSE(dataOf<StageRushState>(Type::TYPE_TIMED_TURNING).info.empty());
    EXPECT_EQ(dataOf<GrandTotalState>(Type::TYPE_TOTAL_CONSUMPTION).total, 0);

    const auto week = dataOf<WeekRecord>(Type::TYPE_SIGN_IN);
    EXPECT_EQ(week.day, 2);
    EXPECT_EQ(week.week_list.size(), 7U);

    const ActivityEntry shelter = entryOf(Type::TYPE_TEMP_SHELTER).value();
    const auto windows = decode<ShelterState>(shelter.data);
    ASSERT_EQ(windows.time.size(), 3U);
    EXPECT_EQ(windows.time[0].start, kTuesday) << "04:00 UTC";
    EXPECT_EQ(windows.status, "000");
    EXPECT_EQ(windows.energy, 60);
    EXPECT_EQ(shelter.fetchCount, 0);

    const auto slots = dataOf<ShakeDiamondState>(Type::TYPE_SHAKE_CASH);
    EXPECT_EQ(slots.status_shake, 0);
    ASSERT_EQ(slots.shakeInfo.size(), 3U);
    EXPECT_EQ(slots.end_time, *entryOf(Type::TYPE_SHAKE_CASH)->end);
    EXPECT_EQ(entryOf(Type::TYPE_SHAKE_CASH)->end, kTuesday - 4 * kSecondsPerHour + 3 * kSecondsPerDay - 1);
    EXPECT_TRUE(entryOf(Type::TYPE_WELFARE_WEEK)->data.isNull());
}

TEST_F(ActivitiesTest, WindowsCountFromTheAccountsFirstDayOrFromTheCycleAndHoldThroughBothBounds) {
    // The Monday before the account, 2026-12-28, is the first day of a cycle of 14.
    constexpr EpochSeconds kMonday = kDay1 - kSecondsPerDay;
    server->setCalendar({{.type = Type::TYPE_LIMIT_GRADE, .first = 2, .days = 3},
                         {.type = Type::TYPE_DUANWU, .from = "cycle", .first = 8, .days = 2},
                         {.type = Type::TYPE_WELFARE_WEEK}});
    const auto window = [this](int type) -> std::optional<std::pair<EpochSeconds, EpochSeconds>> {
        const std::optional<ActivityEntry> entry = entryOf(type);
        if (!entry) return std::nullopt;
        return std::pair(entry->start.value(), entry->end.value_or(-1));
    };
    const struct {
        EpochSeconds at;
        std::optional<std::pair<EpochSeconds, EpochSeconds>> levels;
        std::optional<std::pair<EpochSeconds, EpochSeconds>> festival;
    } moments[] = {
        {kDay1 + kSecondsPerDay - 1, std::nullopt, std::nullopt},
        {kDay1 + kSecondsPerDay, std::pair(kDay1 + kSecondsPerDay, kDay1 + 4 * kSecondsPerDay - 1), std::nullopt},
        {kDay1 + 4 * kSecondsPerDay - 1, std::pair(kDay1 + kSecondsPerDay, kDay1 + 4 * kSecondsPerDay - 1),
         std::nullopt},
        {kDay1 + 4 * kSecondsPerDay, std::nullopt, std::nullopt},
        {kMonday + 7 * kSecondsPerDay, std::nullopt,
         std::pair(kMonday + 7 * kSecondsPerDay, kMonday + 9 * kSecondsPerDay - 1)},
        {kMonday + 9 * kSecondsPerDay - 1, std::nullopt,
         std::pair(kMonday + 7 * kSecondsPerDay, kMonday + 9 * kSecondsPerDay - 1)},
        {kMonday + 9 * kSecondsPerDay, std::nullopt, std::nullopt},
        {kMonday + 21 * kSecondsPerDay, std::nullopt,
         std::pair(kMonday + 21 * kSecondsPerDay, kMonday + 23 * kSecondsPerDay - 1)},
    };
    for (const auto& moment : moments) {
        clock.set(moment.at);
        SCOPED_TRACE(moment.at);
        EXPECT_EQ(window(Type::TYPE_LIMIT_GRADE), moment.levels);
        EXPECT_EQ(window(Type::TYPE_DUANWU), moment.festival);
        EXPECT_EQ(window(Type::TYPE_WELFARE_WEEK), std::pair(kDay1, EpochSeconds{-1})) << "open: no end";
    }
    EXPECT_THROW(server->setCalendar({{.type = 2, .from = "cycle", .first = 14, .days = 2}}), Error);
    EXPECT_THROW(server->setCalendar({{.type = 2, .from = "birthday"}}), Error);
    EXPECT_THROW(server->setCalendar({{.type = 2}, {.type = 2, .from = "cycle", .days = 7}}), Error);
}

TEST_F(ActivitiesTest, ASaveFromBeforeTheCalendarStartsItsWindowsOnTheDayOfItsNextRequest) {
    clock.set(kTuesday + 5 * kSecondsPerDay);
    edit([](Player& player) { player.createdDay = 0; });
    EXPECT_EQ(entryOf(Type::TYPE_LIMIT_GRADE)->start, kDay1 + 5 * kSecondsPerDay);
    EXPECT_EQ(saved().createdDay, activityDay(kTuesday + 5 * kSecondsPerDay));
}

TEST_F(ActivitiesTest, ANewWindowStartsWithNothingClaimedAndNothingCounted) {
    // A window of one day in every two.
    useCalendar({{.type = Type::TYPE_TOTAL_CONSUMPTION, .from = "cycle", .cycle = 2, .days = 1}});
    clock.set(kDay1 + kSecondsPerDay);  // Wednesday, the first day of a cycle.
    edit([](Player& player) { player.cash = 1000, player.spentByDay[activityDay(kDay1 + kSecondsPerDay)] = 90; });
    client.send(BuyGoldRequest{});
    const auto spent = dataOf<GrandTotalState>(Type::TYPE_TOTAL_CONSUMPTION);
    ASSERT_GE(spent.total, 100);
    client.send(ConsumeTotalClaim{100});
    EXPECT_EQ(statusOf(dataOf<GrandTotalState>(Type::TYPE_TOTAL_CONSUMPTION).info, &GrandTier::grand, 100), 2);

    clock.advance(kSecondsPerDay);
    EXPECT_FALSE(entryOf(Type::TYPE_TOTAL_CONSUMPTION));
    clock.advance(kSecondsPerDay);
    const auto fresh = dataOf<GrandTotalState>(Type::TYPE_TOTAL_CONSUMPTION);
    EXPECT_EQ(fresh.total, 0);
    EXPECT_EQ(statusOf(fresh.info, &GrandTier::grand, 100), 0);
}

TEST_F(ActivitiesTest, TheActivityDayTurnsAtMidnightUtcWhileTheServersDayKeepsItsOwnMidnight) {
    client.send(MonthLoginClaim{});
    client.send(ShakeCashRequest{});
    clock.set(kDay1 + kSecondsPerDay - 1);  // 07:59:59 of the server's day.
    client.send(BuyGoldRequest{});
    EXPECT_EQ(dataOf<WeekRecord>(Type::TYPE_SIGN_IN).day, 2);
    EXPECT_EQ(dataOf<MonthLoginState>(Type::TYPE_MONTHLY_LOGIN_GIFT).status_today, 1);
    EXPECT_EQ(dataOf<ShakeDiamondState>(Type::TYPE_SHAKE_CASH).status_shake, 1);
    EXPECT_EQ(dataOf<ShelterState>(Type::TYPE_TEMP_SHELTER).time[0].start, kDay1 + 4 * kSecondsPerHour);
    const int goldBought = saved().limit.buy_gold;
    ASSERT_EQ(goldBought, 1);

    clock.advance(1);
    EXPECT_EQ(dataOf<WeekRecord>(Type::TYPE_SIGN_IN).day, 3);
    EXPECT_EQ(dataOf<MonthLoginState>(Type::TYPE_MONTHLY_LOGIN_GIFT).status_today, 0);
    const auto slots = dataOf<ShakeDiamondState>(Type::TYPE_SHAKE_CASH);
    EXPECT_EQ(slots.status_shake, 0);
    EXPECT_EQ(slots.shakeInfo[0].status, 1);
    EXPECT_EQ(slots.shakeInfo[1].status, 0);
    EXPECT_EQ(dataOf<ShelterState>(Type::TYPE_TEMP_SHELTER).time[0].start,
              kDay1 + kSecondsPerDay + 4 * kSecondsPerHour);
    EXPECT_EQ(saved().limit.buy_gold, goldBought) << "the daily limits wait for the server's own midnight";
    clock.set(kDay1 + kSecondsPerDay + 16 * kSecondsPerHour);
    EXPECT_EQ(saved().limit.buy_gold, 0);
}

TEST_F(ActivitiesTest, EachEntryFollowsThePlayersStateAtTheMomentOfTheRequest) {
    const auto levels = [this] { return dataOf<LevelRushState>(Type::TYPE_LIMIT_GRADE).info; };
    const auto stages = [this] { return dataOf<StageRushState>(Type::TYPE_TIMED_TURNING).info; };
    for (const LevelTier& tier : levels()) EXPECT_TRUE(tables->findGift(Type::TYPE_LIMIT_GRADE, tier.level));
    for (const StageTier& tier : stages()) EXPECT_TRUE(tables->findGift(Type::TYPE_TIMED_TURNING, tier.pass));
    const LevelTier first = levels().at(0);
    const StageTier stage = stages().at(0);
    EXPECT_EQ(stage.status, 0);

    edit([&](Player& player) {
        player.level = static_cast<int>(first.level);
        player.pve_pass.push_back(std::make_shared<PassRecord>(
            PassRecord{.id = stage.pass, .scene_id = stage.pass / 100, .state = PVE_STAGE_STATE_FINISH}));
    });
    EXPECT_EQ(statusOf(levels(), &LevelTier::level, first.level), 1) << "at exactly that level";
    EXPECT_EQ(statusOf(levels(), &LevelTier::level, levels().at(1).level), 0);
    EXPECT_EQ(statusOf(stages(), &StageTier::pass, stage.pass), 1);

    const Amount before = owned(tables->findGift(Type::TYPE_LIMIT_GRADE, first.level)->prop.at(0).prop_id);
    const TierClaimReply reply = client.send(LevelRushClaim{first.level});
    EXPECT_EQ(reply.prop.size(), tables->findGift(Type::TYPE_LIMIT_GRADE, first.level)->prop.size());
    EXPECT_EQ(owned(reply.prop.at(0).prop_id), before + reply.prop.at(0).num);
    EXPECT_EQ(statusOf(levels(), &LevelTier::level, first.level), 2);
    client.send(StageRushClaim{stage.pass});
    EXPECT_EQ(statusOf(stages(), &StageTier::pass, stage.pass), 2);

    client.send(WeekAwardRequest{});
    EXPECT_GT(dataOf<WeekRecord>(Type::TYPE_SIGN_IN).week_list.at(1).status, 0) << "Tuesday";
}

TEST_F(ActivitiesTest, DiamondsSpentInsideTheSpendingWindowCountAndNothingElseDoes) {
    // The spending of this cycle runs from Monday to the last second of Sunday.
    constexpr EpochSeconds kEnd = kDay1 + 6 * kSecondsPerDay - 1;
    const auto total = [this] { return dataOf<GrandTotalState>(Type::TYPE_TOTAL_CONSUMPTION).total; };
    edit([](Player& player) { player.cash = 5000, player.vip = 5; });
    ASSERT_EQ(entryOf(Type::TYPE_TOTAL_CONSUMPTION)->end, kEnd);

    Amount spent = client.send(BuyGoldRequest{}).cash;
    const Amount beforeEnergy = diamonds();
    edit([](Player& player) { player.energy = 0; });
    client.send(BuyEnergyRequest{});
    spent += beforeEnergy - diamonds();
    EXPECT_EQ(total(), spent) << "two handlers that spend";

    client.send(MonthLoginClaim{});  // Diamonds gained.
    edit([](Player& player) { player.cash += 100; });
    EXPECT_EQ(total(), spent);

    clock.set(kEnd);
    spent += client.send(BuyGoldRequest{}).cash;
    EXPECT_EQ(total(), spent) << "at exactly the end";
    clock.advance(1);
    client.send(BuyGoldRequest{});
    clock.set(kEnd);
    EXPECT_EQ(total(), spent) << "one second after the end";
    clock.set(kEnd + 8 * kSecondsPerDay + 1);
    EXPECT_EQ(total(), 0) << "the next window";
}

TEST_F(ActivitiesTest, RechargedTotalsClaimTheirTiersInBothActivities) {
    runTheTierWeek();
    edit([](Player& player) { player.rechargedByDay[activityDay(kTuesday)] = 30; });
    const auto feedback = dataOf<RechargeFeedbackState>(Type::TYPE_CHARGE_FEEDBACK);
    const auto total = dataOf<GrandTotalState>(Type::TYPE_TOTAL_CHARGE);
    EXPECT_EQ(feedback.total, 30);
    EXPECT_EQ(total.total, 30);
    EXPECT_EQ(statusOf(feedback.info, &GradeTier::grade, 30), 1);
    EXPECT_EQ(statusOf(feedback.info, &GradeTier::grade, 98), 0);
    EXPECT_EQ(statusOf(total.info, &GrandTier::grand, 30), 1);
    client.send(RechargeFeedbackClaim{6});
    client.send(RechargeFeedbackClaim{30});
    client.send(RechargeTotalClaim{30});
    expectRefused(RechargeFeedbackClaim{98}, ErrorCode::notEarned);
    expectRefused(RechargeTotalClaim{100}, ErrorCode::notEarned);
    EXPECT_EQ(statusOf(dataOf<GrandTotalState>(Type::TYPE_TOTAL_CHARGE).info, &GrandTier::grand, 30), 2);
}

TEST_F(ActivitiesTest, ClaimsThatAreNotDueAreRefusedAndChangeNothing) {
    const auto tier = [](Amount idx) { return Form{{"idx", std::to_string(idx)}}; };
    const auto sentBefore = [this](auto request) { return [this, request] { client.send(request); }; };
    const std::vector<NotDue> cases = {
        {"level rush: no such tier", {}, LevelRushClaim::kPath, tier(7), ErrorCode::noSuchTier},
        {"level rush: not reached", {}, LevelRushClaim::kPath, tier(10), ErrorCode::notEarned},
        {"level rush: claimed",
         [this] {
             edit([](Player& player) { player.level = 5; });
             client.send(LevelRushClaim{5});
         },
         LevelRushClaim::kPath, tier(5), ErrorCode::alreadyClaimed},
        {"level rush: over", [this] { clock.set(kDay1 + 14 * kSecondsPerDay); }, LevelRushClaim::kPath, tier(5),
         ErrorCode::activityClosed},
        {"stage rush: not won", {}, StageRushClaim::kPath, tier(100110), ErrorCode::notEarned},
        {"stage rush: a stage of no tier", {}, StageRushClaim::kPath, tier(100101), ErrorCode::noSuchTier},
        {"spending: not reached", {}, ConsumeTotalClaim::kPath, tier(100), ErrorCode::notEarned},
        {"spending: not running", [this] { leaveOut(Type::TYPE_TOTAL_CONSUMPTION); }, ConsumeTotalClaim::kPath,
         tier(100), ErrorCode::activityClosed},
        {"recharge feedback: not running", [this] { leaveOut(Type::TYPE_CHARGE_FEEDBACK); },
         RechargeFeedbackClaim::kPath, tier(6), ErrorCode::activityClosed},
        {"cumulative recharge: not running", [this] { leaveOut(Type::TYPE_TOTAL_CHARGE); }, RechargeTotalClaim::kPath,
         tier(30), ErrorCode::activityClosed},
        {"sign-in: today claimed",
         sentBefore(WeekAwardRequest{}),
         WeekAwardRequest::kPath,
         {},
         ErrorCode::alreadyClaimed},
        {"sign-in: bonus before five days", {}, WeekExtraRequest::kPath, {}, ErrorCode::notEarned},
        {"thirty-day login: today claimed",
         sentBefore(MonthLoginClaim{}),
         MonthLoginClaim::kPath,
         {},
         ErrorCode::alreadyClaimed},
        {"thirty-day login: every day claimed",
         [this] {
             edit([](Player& player) {
                 ActivityProgress& progress = progressIn(player, Type::TYPE_MONTHLY_LOGIN_GIFT, kDay1);
                 for (int day = 1; day <= 30; ++day) progress.claimed.push_back(day);
             });
         },
         MonthLoginClaim::kPath,
         {},
         ErrorCode::activityClosed},
        {"thirty-day login: not listed",
         [this] { leaveOut(Type::TYPE_MONTHLY_LOGIN_GIFT); },
         MonthLoginClaim::kPath,
         {},
         ErrorCode::activityClosed},
        {"slot machine: pulled today",
         sentBefore(ShakeCashRequest{}),
         ShakeCashRequest::kPath,
         {},
         ErrorCode::alreadyClaimed},
        {"slot machine: after its three days",
         [this] { clock.set(kDay1 + 3 * kSecondsPerDay); },
         ShakeCashRequest::kPath,
         {},
         ErrorCode::activityClosed},
        {"slot machine: paid before day 3",
         sentBefore(ShakeCashRequest{}),
         GetShakeCashRequest::kPath,
         {},
         ErrorCode::notEarned},
        {"slot machine: day 3 still to pull",
         [this] {
             client.send(ShakeCashRequest{});
             clock.set(kDay1 + 2 * kSecondsPerDay);
         },
         GetShakeCashRequest::kPath,
         {},
         ErrorCode::notEarned},
        {"slot machine: three days missed",
         [this] { clock.set(kDay1 + 3 * kSecondsPerDay); },
         GetShakeCashRequest::kPath,
         {},
         ErrorCode::activityClosed},
        {"slot machine: paid",
         [this] {
             client.send(ShakeCashRequest{});
             clock.set(kDay1 + 3 * kSecondsPerDay);
             client.send(GetShakeCashRequest{});
         },
         GetShakeCashRequest::kPath,
         {},
         ErrorCode::activityClosed},
        {"slot machine: too long after",
         [this] {
             client.send(ShakeCashRequest{});
             clock.set(kDay1 + 10 * kSecondsPerDay);
         },
         GetShakeCashRequest::kPath,
         {},
         ErrorCode::activityClosed},
        {"shelter: no window holds",
         [this] { clock.set(kDay1 + 6 * kSecondsPerHour); },
         ShelterClaim::kPath,
         {},
         ErrorCode::activityClosed},
        {"shelter: this window taken", sentBefore(ShelterClaim{}), ShelterClaim::kPath, {}, ErrorCode::alreadyClaimed},
    };
    const std::vector<CalendarRow> calendar = server->calendar();
    expectEachRefused(cases, [&] {
        server->setCalendar(calendar);
        edit([](Player& player) {
            player.activities.clear();
            player.level = 1;
        });
    });
}

TEST_F(ActivitiesTest, ATierIsNamedByAWholeNumberThatFitsOrTheClaimIsABadRequest) {
    runTheTierWeek();
    edit([](Player& player) { player.level = 80; });
    for (const std::string_view path : {LevelRushClaim::kPath, StageRushClaim::kPath, ConsumeTotalClaim::kPath,
                                        RechargeFeedbackClaim::kPath, RechargeTotalClaim::kPath}) {
        for (const char* idx : {"five", "-5", "5.5", "99999999999999999999", "", "5,10"}) {
            SCOPED_TRACE(std::string(path) + " idx=" + idx);
            expectRefused(path, formText(client.prepare(path, {{"idx", idx}})), ErrorCode::badRequest);
        }
        expectRefused(path, formText(client.prepare(path, {})), ErrorCode::badRequest);
    }
    // Nothing that a request adds sets a count or a day.
    client.prepare(ShelterClaim::kPath, {});
    const Json shelter =
        client.exchange(ShelterClaim::kPath, client.prepare(ShelterClaim::kPath, {{"num", "900"}, {"day", "3"}}));
    EXPECT_EQ(shelter["data"]["prop"]["num"].asInteger(), 60);
    const Json login =
        client.exchange(MonthLoginClaim::kPath, client.prepare(MonthLoginClaim::kPath, {{"times", "30"}}));
    EXPECT_EQ(login["data"]["times"].asInteger(), 1);
}

TEST_F(ActivitiesTest, EveryClaimResentAfterItsReplyWasLostIsAnsweredAsBeforeAndPaysNothingMore) {
    runTheTierWeek();
    edit([](Player& player) {
        player.level = 5;
        player.pve_pass.push_back(
            std::make_shared<PassRecord>(PassRecord{.id = 100110, .scene_id = 1001, .state = PVE_STAGE_STATE_FINISH}));
        player.spentByDay[activityDay(kTuesday)] = 100;
        player.rechargedByDay[activityDay(kTuesday)] = 30;
        player.energy = 10;
    });
    client.send(ShakeCashRequest{});
    const std::vector<std::pair<std::string_view, Form>> claims = {
        {LevelRushClaim::kPath, {{"idx", "5"}}},
        {StageRushClaim::kPath, {{"idx", "100110"}}},
        {ConsumeTotalClaim::kPath, {{"idx", "100"}}},
        {RechargeFeedbackClaim::kPath, {{"idx", "6"}}},
        {RechargeTotalClaim::kPath, {{"idx", "30"}}},
        {WeekAwardRequest::kPath, {}},
        {MonthLoginClaim::kPath, {}},
        {ShelterClaim::kPath, {}},
        {ShakeCashRequest::kPath, {}},
        {GetShakeCashRequest::kPath, {}},
    };
    for (const auto& [path, fields] : claims) {
        // The slot machine pays after its third day, which the pull before opens.
        if (path == ShakeCashRequest::kPath) clock.set(kDay1 + 2 * kSecondsPerDay);
        if (path == GetShakeCashRequest::kPath) clock.set(kDay1 + 3 * kSecondsPerDay);
        expectAppliedOnce(path, fields);
    }
}

TEST_F(ActivitiesTest, AClaimResentAcrossMidnightGetsItsStoredReplyAndTheNewDayStaysOpen) {
    const Form form = client.prepare(MonthLoginClaim::kPath, {});
    const Json reply = client.exchange(MonthLoginClaim::kPath, form);
    const Id firstGift = tables->findGift(Type::TYPE_MONTHLY_LOGIN_GIFT, 1)->prop.at(0).prop_id;
    const Amount paid = owned(firstGift);
    clock.set(kDay1 + kSecondsPerDay);
    EXPECT_EQ(client.exchange(MonthLoginClaim::kPath, form), reply);
    EXPECT_EQ(owned(firstGift), paid);
    EXPECT_EQ(dataOf<MonthLoginState>(Type::TYPE_MONTHLY_LOGIN_GIFT).status_today, 0);
    EXPECT_EQ(client.send(MonthLoginClaim{}).times, 2);
}

TEST_F(ActivitiesTest, TheThirtyDayLoginGivesEachDaysGiftOnceADayUntilTheLast) {
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(day);
        const GiftConfig& gift = *tables->findGift(Type::TYPE_MONTHLY_LOGIN_GIFT, day);
        const Amount before = owned(gift.prop.at(0).prop_id);
        const auto reply = client.send(MonthLoginClaim{});
        EXPECT_EQ(reply.times, day);
        EXPECT_EQ(owned(gift.prop.at(0).prop_id), before + gift.prop.at(0).num);
        if (day < 30) {
            EXPECT_EQ(dataOf<MonthLoginState>(Type::TYPE_MONTHLY_LOGIN_GIFT).info.at(day - 1).status, 1);
        }
        clock.advance(kSecondsPerDay);
    }
    EXPECT_FALSE(entryOf(Type::TYPE_MONTHLY_LOGIN_GIFT)) << "every gift claimed";
}

TEST_F(ActivitiesTest, TheSlotMachinePaysItsThreeDigitsAsOneNumberAMissedDayCountingNought) {
    const auto pull = [this] { return client.send(ShakeCashRequest{}).shakeInfo; };
    clock.set(kDay1 + kSecondsPerDay);  // Day 1 missed.
    const std::vector<ShakeDay> second = pull();
    ASSERT_EQ(second.size(), 3U);
    EXPECT_EQ(second[0].status, 2);
    EXPECT_EQ(second[1].status, 1);
    EXPECT_GE(second[1].number, 1);
    EXPECT_LE(second[1].number, 9);
    EXPECT_EQ(second[2].status, 0);
    clock.advance(kSecondsPerDay);
    const std::vector<ShakeDay> third = pull();
    EXPECT_EQ(third[1].number, second[1].number);
    EXPECT_EQ(third[2].status, 1);
    EXPECT_EQ(dataOf<ShakeDiamondState>(Type::TYPE_SHAKE_CASH).status_shake, 1) << "no day is left";

    const Amount before = diamonds();
    const auto paid = client.send(GetShakeCashRequest{});
    ASSERT_EQ(paid.prop.size(), 1U);
    EXPECT_EQ(paid.prop[0].prop_id, CASH_PROP_ID);
    EXPECT_EQ(paid.prop[0].amount, 10 * third[1].number + third[2].number);
    EXPECT_EQ(diamonds(), before + paid.prop[0].amount);
    EXPECT_FALSE(entryOf(Type::TYPE_SHAKE_CASH)) << "paid";

    // Shaken on day 1 alone, it waits a week after its three days, and no longer.
    const Id other = server->playerOfDevice("other-device");
    clock.set(kTuesday);
    server->editPlayer(other, [](Player& player) { player.createdDay = activityDay(kTuesday); });
    client = newClient();
    client.signIn("other-device");
    pull();
    clock.set(kDay1 + 10 * kSecondsPerDay - 1);
    EXPECT_TRUE(entryOf(Type::TYPE_SHAKE_CASH));
    clock.advance(1);
    EXPECT_FALSE(entryOf(Type::TYPE_SHAKE_CASH));
}

TEST_F(ActivitiesTest, TheShelterGivesEachWindowsEnergyOnceAsFarAsTheCapAllows) {
    const auto take = [this] { return client.send(ShelterClaim{}).prop; };
    edit([](Player& player) { player.energy = 10; });
    const RewardItem lunch = take();
    EXPECT_EQ(lunch.prop_id, ENERGY_PROP_ID);
    EXPECT_EQ(lunch.num, 60);
    EXPECT_EQ(saved().energy, 70);
    EXPECT_EQ(entryOf(Type::TYPE_TEMP_SHELTER)->fetchCount, 1);
    EXPECT_EQ(dataOf<ShelterState>(Type::TYPE_TEMP_SHELTER).status, "100");

    clock.set(kDay1 + 10 * kSecondsPerHour);
    edit([](Player& player) { player.energy = MAX_FINAL_ENERGY_VALUE - 25; });
    EXPECT_EQ(take().num, 25) << "the cap takes the rest";
    EXPECT_EQ(saved().energy, MAX_FINAL_ENERGY_VALUE);

    clock.set(kDay1 + 15 * kSecondsPerHour - 1);
    expectRefused(ShelterClaim{}, ErrorCode::energyFull);
    edit([](Player& player) { player.energy = 0; });
    take();
    EXPECT_EQ(dataOf<ShelterState>(Type::TYPE_TEMP_SHELTER).status, "111");
    EXPECT_EQ(entryOf(Type::TYPE_TEMP_SHELTER)->fetchCount, 3);
    clock.advance(1);
    expectRefused(ShelterClaim{}, ErrorCode::activityClosed);
    clock.set(kDay1 + kSecondsPerDay + 4 * kSecondsPerHour);
    EXPECT_EQ(dataOf<ShelterState>(Type::TYPE_TEMP_SHELTER).status, "000") << "a new day";

    // Each day starts afresh, also within a longer window of a calendar.
    useCalendar({{.type = Type::TYPE_TEMP_SHELTER, .from = "cycle", .cycle = 7, .days = 7}});
    take();
    clock.advance(kSecondsPerDay);
    EXPECT_EQ(dataOf<ShelterState>(Type::TYPE_TEMP_SHELTER).status, "000");
    EXPECT_EQ(take().num, 60);
}

/// A veteran without a VIP level, with a stage of three stars to sweep.
class WelfareTest : public ActivitiesTest {
protected:
    static constexpr Id kStage = 100102;

    WelfareTest() {
        server->makeVeteran(kNewDevice);
        edit([](Player& player) {
            player.vip = 0;
            findBy(player.pve_pass, &PassRecord::id, kStage)->star = kStarsPerStage;
            player.energy = 500;
        });
    }

    /// The items of one sweep.
    std::vector<PropAmount> sweepItems() {
        std::vector<PropAmount> items;
        for (const auto& sweep : client.send(SweepRequest{kStage, 1}).prop_view) {
            items.insert(items.end(), sweep.prop.begin(), sweep.prop.end());
        }
        return items;
    }
};

TEST_F(WelfareTest, AWeekWithoutAVipLevelLendsRow999AndSingleSweeps) {
    const VipRow& lent = tables->requireVip(kWelfareVipRow);
    EXPECT_EQ(lent.energy_buy_num, tables->requireVip(1).energy_buy_num) << "the limits of VIP 1";
    EXPECT_EQ(lent.gold_buy_num, tables->requireVip(1).gold_buy_num);
    sweepItems();
    expectRefused(SweepRequest{kStage, 2}, ErrorCode::vipTooLow);
    edit([](Player& player) { player.cash = 10'000; });
    for (int bought = 0; bought < lent.gold_buy_num; ++bought) client.send(BuyGoldRequest{});
    expectRefused(BuyGoldRequest{}, ErrorCode::dailyLimit);

    clock.set(kDay1 + 7 * kSecondsPerDay - 1);
    sweepItems();
    clock.advance(1);
    expectRefused(SweepRequest{kStage, 1}, ErrorCode::vipTooLow);
}

TEST_F(WelfareTest, TheWeekDoublesTheItemsThatCampaignWinsAndSweepsPromiseAndGrant) {
    edit([](Player& player) { player.vip = 1; });
    const Player before = saved();
    const std::vector<PropAmount> doubled = sweepItems();
    const std::vector<StageDrop> promised = client.send(PveInitRequest{kStage}).prop;

    edit([&](Player& player) { player = before; });
    leaveOut(Type::TYPE_WELFARE_WEEK);
    const std::vector<PropAmount> plain = sweepItems();
    ASSERT_EQ(doubled.size(), plain.size()) << "the same luck";
    ASSERT_FALSE(plain.empty());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(doubled[i].prop_id, plain[i].prop_id);
        EXPECT_EQ(doubled[i].amount, 2 * plain[i].amount);
    }
    const std::vector<StageDrop> plainPromise = client.send(PveInitRequest{kStage}).prop;
    ASSERT_EQ(promised.size(), plainPromise.size());
    for (std::size_t i = 0; i < plainPromise.size(); ++i) {
        const bool gold = plainPromise[i].prop_id == GOLD_PROP_ID;
        EXPECT_EQ(promised[i].amount, (gold ? 1 : 2) * plainPromise[i].amount) << plainPromise[i].prop_id;
    }
}

}  // namespace
}  // namespace velmora::server
