/*
 * Checks the monthly login gift, the slot machine for diamonds, and the motion of its reels. Both
 * model fixtures encode a state into an activity entry, let the centre hold it and have the model
 * read it. Replies are queued before a claim or pull is sent, and settle() handles them, so a test
 * can look at the model before and after the answer. The reel tests need no models: they tick a
 * motion by hand and compare its offset, speed and visible faces with worked figures.
 */
#include <fmt/format.h>

#include "data/activities/month_login_model.h"
#include "data/activities/shake_diamond_model.h"
#include "data/model_fixture.h"
#include "data/player_data.h"
#include "modules/activities/slot_reel.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class MonthLogin : public ModelFixture {
protected:
    /// Thirty days, of which those listed are claimed.
    void hold(int statusToday, std::vector<int> claimed) {
        MonthLoginState state{.status_today = statusToday};
        // A day named twice still gets status 1, since the count is used as a yes or no.
        for (int day = 1; day <= 30; ++day) state.info.push_back({day, std::ranges::count(claimed, day) ? 1 : 0});
        centre.requestInitCallback({{.type = ActivityType::TYPE_MONTHLY_LOGIN_GIFT, .data = encode(state)}});
        model.requestInit();
    }
    std::vector<int> days() const {
        std::vector<int> shown;
        for (const DayGiftRow& row : model.getList()) shown.push_back(row.day);
        return shown;
    }
    // Button positions count from 1 and rows from 0. At least three rows must be left, or at()
    // throws.
    Texts buttons() const {
        Texts shown;
        for (int position = 1; position <= 3; ++position) {
            const DayGiftButton button = model.buttonOf(position, model.getList().at(position - 1));
            shown.push_back(fmt::format("{} {}", button.enabled ? "on" : "off", button.title));
        }
        return shown;
    }
    // Decoded afresh from the centre's entry, so it shows what a claim wrote there and not just
    // what the model lists.
    MonthLoginState held() const {
        return decode<MonthLoginState>(centre.getActivityDataByType(ActivityType::TYPE_MONTHLY_LOGIN_GIFT)->data);
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
    MonthLoginModel& model = use<MonthLoginModel>();
};

TEST_F(MonthLogin, ListsTheUnclaimedDaysWithTodaysGiftFirst) {
    // With days 1 and 3 claimed, 28 of 30 rows remain and the list starts 2, 4. While today's gift
    // is open, the first row is today's and the second tomorrow's.
    hold(0, {1, 3});
    EXPECT_EQ(days().front(), 2);
    EXPECT_EQ(days().at(1), 4);
    EXPECT_EQ(days().size(), 28);
    EXPECT_THAT(buttons(), ElementsAre("on Desc_Gift15", "off MONTH_FETCH_TOMORROW", "off Desc_Gift15"));
    EXPECT_TRUE(model.hasNotice());

    // Once today's gift is taken, the first remaining row becomes tomorrow's and no button can be
    // pressed.
    hold(1, {1, 3});
    EXPECT_THAT(buttons(), ElementsAre("off MONTH_FETCH_TOMORROW", "off Desc_Gift15", "off Desc_Gift15"));
    EXPECT_FALSE(model.hasNotice());

    hold(2, {});
    EXPECT_TRUE(model.hasNotice()) << "a state neither 0 nor 1 lights the dot";
    EXPECT_THAT(buttons(), ElementsAre("off MONTH_FETCH_TOMORROW", "off Desc_Gift15", "off Desc_Gift15"));
}

TEST_F(MonthLogin, AClaimCreditsOnceRemovesTheFirstRowAndMarksTheDayItNames) {
    struct Case {
        int times;
        std::vector<int> claimedAfter;
    };
    // The reply's times names the day to mark. Day 2 exists and is marked; 31 and 0 lie outside
    // the thirty days, so the entry keeps just day 1 as claimed.
    const std::vector<Case> cases{{2, {1, 2}}, {31, {1}}, {0, {1}}};
    for (const Case& test : cases) {
        // The replies are queued together and used in order, one for each claim in the loop below.
        answer("gift/login", fmt::format(R"({{"times": {}, "prop": [{{"prop_id": 200001, "num": 20}}]}})", test.times));
    }
    listen(model, DayGiftModel::status_changed, DayGiftModel::fetch_success);
    for (const Case& test : cases) {
        hold(0, {1});
        // Drops the events that loading the entry caused, so the check below sees the claim's own.
        heard();
        const Amount cash = use<PlayerData>().getCash();
        EXPECT_TRUE(model.fetchGift(model.getList().front()));
        game.settle();

        EXPECT_EQ(use<PlayerData>().getCash(), cash + 20);
        EXPECT_EQ(heard(), (Texts{"status_changed", "fetch_success"}));
        EXPECT_EQ(days().front(), 3) << "the first row goes, whatever the reply names";
        std::vector<int> claimed;
        for (const MonthLoginDay& day : held().info) {
            if (day.status == 1) claimed.push_back(day.day);
        }
        EXPECT_EQ(claimed, test.claimedAfter) << "times " << test.times;
        EXPECT_EQ(held().status_today, 1);
        EXPECT_FALSE(model.hasNotice());
        // Each case starts from a model that has forgotten the one before.
        model.reset();
    }
}

TEST_F(MonthLogin, TheLastClaimTakesTheActivityOffTheGiftIcon) {
    std::vector<int> claimed;
    // Days 1 to 29 are claimed, which leaves day 30 as the single row.
    for (int day = 1; day < 30; ++day) claimed.push_back(day);
    hold(0, claimed);
    answer("gift/login", R"({"times": 30, "prop": []})");
    model.fetchGift(model.getList().front());
    game.settle();
    EXPECT_TRUE(model.getList().empty());
    EXPECT_FALSE(centre.checkIsOutOfCenterActivity(ActivityType::TYPE_MONTHLY_LOGIN_GIFT));
}

TEST_F(MonthLogin, AClaimAnsweredAfterTheDaysEndStillLandsInTheKeptEntry) {
    hold(0, {});
    answer("gift/login", R"({"times": 1, "prop": [{"prop_id": 200001, "num": 20}]})");
    model.fetchGift(model.getList().front());
    // The entry goes while the request is still out. The model must handle the reply with what it
    // kept itself: the row of day 1 goes and day 2 comes first.
    centre.clear();
    game.settle();
    EXPECT_EQ(days().front(), 2);
    EXPECT_EQ(model.getStatusToday(), 1);
    EXPECT_FALSE(model.hasNotice()) << "nothing is held";
}

class SlotMachine : public ModelFixture {
protected:
    // An end of 0 means that the entry has no end. The model is reset before it reads, so tests
    // can hold several entries in turn.
    void hold(std::vector<ShakeDay> days, int statusShake, int status = 0, EpochSeconds end = 0) {
        const ShakeDiamondState state{
            .end_time = end, .status = status, .status_shake = statusShake, .shakeInfo = std::move(days)};
        use<ActivityCenterData>().requestInitCallback({{.type = ActivityType::TYPE_SHAKE_CASH, .data = encode(state)}});
        model.reset();
        model.requestInit();
    }

    ShakeDiamondModel& model = use<ShakeDiamondModel>();
};

TEST_F(SlotMachine, TheDiamondsAreClaimableOnceTheLastDayIsPulledOrMissed) {
    struct Case {
        std::vector<int> days;
        int status;
        bool claimable;
    };
    // A day is 0 when open, 1 when pulled and 2 when missed. A claim needs the last day to be
    // settled and at least one day pulled, so {2, 2, 1} passes while {2, 2, 2} and {1, 1, 0} do
    // not. A status of 1 means already claimed.
    for (const Case& test : {Case{{1, 1, 1}, 0, true}, Case{{2, 2, 1}, 0, true}, Case{{1, 2, 2}, 0, true},
                             Case{{2, 2, 2}, 0, false}, Case{{1, 1, 0}, 0, false}, Case{{1, 1, 1}, 1, false}}) {
        std::vector<ShakeDay> days;
        for (const int day : test.days) days.push_back({day, day == 1 ? 4 : 0});
        hold(days, 1, test.status);
        EXPECT_EQ(model.canFetchGift(), test.claimable) << testing::PrintToString(test.days);
        EXPECT_EQ(model.hasNotice(), test.claimable) << "once today's pull is made, the dot is the claim's";
    }
    hold({{2, 0}, {2, 0}, {2, 0}}, 0);
    EXPECT_TRUE(model.hasNotice()) << "an open pull lights the dot";
    model.reset();
    EXPECT_FALSE(model.canShakeToday() || model.canFetchGift()) << "nothing is known before the entry is read";
}

TEST_F(SlotMachine, ThePullTakesTheDigitOfTheDayThatSpins) {
    // The first day is pulled and the second is the one that spins. The end lies two days ahead,
    // clear of the last day's refusal.
    hold({{1, 5}, {0, 0}, {0, 0}}, 0, 0, game.clock().now() + 2 * kSecondsPerDay);
    EXPECT_FALSE(model.checkActivityExpire());
    listen(model, ShakeDiamondModel::status_changed);
    // The reply lists all days, so the digit has to come from the second one; taking the first
    // would give 5.
    answer("gift/shakecash",
           R"({"shakeInfo": [{"status": 1, "number": 5}, {"status": 1, "number": 2}, {"status": 0}]})");
    EXPECT_TRUE(model.shake());
    // Asked before settle(): sending the pull closes it, so a second tap cannot send another while
    // the reply is out.
    EXPECT_FALSE(model.canShakeToday()) << "at once";
    game.settle();
    EXPECT_EQ(model.getShakeNumber(), 2);
    EXPECT_EQ(heard(), Texts{"status_changed"});
    const auto held = decode<ShakeDiamondState>(use<ActivityCenterData>().getActivityDataByType(10)->data);
    EXPECT_EQ(held.status_shake, 1);
    EXPECT_EQ(held.shakeInfo.at(1).number, 2);
    // The pull is made and the third day is still open, so there is neither a pull nor a claim to
    // show.
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(SlotMachine, TheClaimCreditsOnlyDiamondsAndTakesTheIconAway) {
    hold({{1, 5}, {2, 0}, {1, 8}}, 1);
    const Amount cash = use<PlayerData>().getCash();
    const Amount gold = use<PlayerData>().getGold();
    // The amount joins the three digits 5, 0 and 8, with the missed day as 0. The second prize is
    // gold, which this claim must not credit.
    answer("gift/getshakecash", R"({"prop": [{"prop_id": 200001, "amount": 508}, {"prop_id": 200000, "amount": 9}]})");
    EXPECT_TRUE(model.fetchGift());
    game.settle();
    EXPECT_EQ(use<PlayerData>().getCash(), cash + 508);
    EXPECT_EQ(use<PlayerData>().getGold(), gold);
    EXPECT_FALSE(model.canFetchGift() || model.hasNotice());
    EXPECT_FALSE(use<ActivityCenterData>().checkIsOutOfCenterActivity(ActivityType::TYPE_SHAKE_CASH));
}

TEST_F(SlotMachine, ThePullIsRefusedWithTheLastDaysWarningInTheLastDay) {
    struct Case {
        EpochSeconds endFromNow;
        bool expired;
    };
    // Later than a day before the end; an entry without an end is never over.
    for (const Case& test : {Case{kSecondsPerDay - 1, true}, Case{kSecondsPerDay, false}, Case{-5, true},
                             Case{2 * kSecondsPerDay, false}}) {
        hold({{1, 5}, {1, 2}, {0, 0}}, 1, 0, game.clock().now() + test.endFromNow);
        EXPECT_EQ(model.checkActivityExpire(), test.expired) << "end in " << test.endFromNow << " s";
    }
    hold({{1, 5}, {1, 2}, {0, 0}}, 1, 0, 0);
    EXPECT_FALSE(model.checkActivityExpire());
}

/// Runs a reel of that window height until it stands, learning the digit at `knownAt`.
ReelMotion spin(double height, int digit, int knownAt, std::vector<double>* speeds = nullptr) {
    // The reel gets 0 as long as the digit is unknown.
    ReelMotion reel(height);
    // ticks() + 1 is the tick about to run, so with knownAt 600 the first 599 ticks get 0. The
    // speed is noted after each turning tick, which puts tick n at index n - 1.
    while (reel.tick(reel.ticks() + 1 >= knownAt ? digit : 0) == ReelMotion::Step::turning) {
        if (speeds) speeds->push_back(reel.speed());
    }
    return reel;
}

TEST(SlotReel, BrakesFromTick251AndRestsOnTheDigitTenPointsShort) {
    // A height with a fraction is tried too, so nothing may rely on whole points.
    for (const double height : {140.0, 97.5}) {
        for (int digit = 1; digit <= 9; ++digit) {
            const ReelMotion reel = spin(height, digit, 1);
            EXPECT_NEAR(reel.target() - reel.offsetY(), 10, 0.2) << "digit " << digit;
            const ReelFaces faces = reelFacesAt(reel.offsetY(), height);
            EXPECT_EQ(faces.upper, slotDigitFrame(digit));
            EXPECT_NEAR(height - faces.turned, 10, 0.2) << "the digit before shows in the bottom strip";
            // The braking path from 3010 covers at least nine faces, one full turn, plus the way
            // to the digit: for digit 3 at height 140 that is 1260 + 280 = 1540. The tiny
            // allowance is for rounding.
            EXPECT_GT(reel.target() - 3010, 9 * height + (digit - 1) * height - 1e-9) << "at least one full turn";
        }
    }
    ReelMotion reel(140);
    // The digit is known from the first tick, yet the reel keeps its course for 250 ticks and
    // brakes in the next.
    for (int tick = 1; tick <= 250; ++tick) reel.tick(4);
    EXPECT_FALSE(reel.isBraking());
    EXPECT_NEAR(reel.offsetY(), 3010, 1e-9);
    EXPECT_NEAR(reel.speed(), 20, 1e-9);
    reel.tick(4);
    EXPECT_TRUE(reel.isBraking());
}

TEST(SlotReel, CoastsUntilTheDigitIsKnownAndGivesUpAfterTick1200) {
    std::vector<double> speeds;
    spin(140, 7, 600, &speeds);
    EXPECT_NEAR(speeds.at(598), 20, 1e-9) << "tick 599 still coasts";
    EXPECT_LT(speeds.at(599), 20);

    ReelMotion lost(140);
    ReelMotion::Step step = ReelMotion::Step::turning;
    while (step == ReelMotion::Step::turning) step = lost.tick(0);
    EXPECT_EQ(step, ReelMotion::Step::gaveUp);
    EXPECT_EQ(lost.ticks(), 1201);
    // Tick 250 stands at 3010. The 951 ticks up to 1201 each add 20 at full speed, which gives
    // 22030.
    EXPECT_NEAR(lost.offsetY(), 3010 + 951 * 20.0, 1e-6) << "it moves once more in its last tick";
}

TEST(SlotReel, TheWindowShowsTheQuestionMarkUntilTheFirstTurn) {
    EXPECT_EQ(reelFacesAt(50, 140).lower, "Slot_machine_question.png");
    EXPECT_EQ(reelFacesAt(50, 140).upper, "Slot_machine_1.png");
    // An offset of 1400 is ten faces of 140: nine for a full turn and one more, so 2 stands above
    // 1. At 50 the first face has not yet passed, and the question mark is still in the lower
    // place.
    EXPECT_EQ(reelFacesAt(140 * 10, 140).upper, "Slot_machine_2.png");
    EXPECT_EQ(reelFacesAt(140 * 10, 140).lower, "Slot_machine_1.png");
}

}  // namespace
}  // namespace velmora
