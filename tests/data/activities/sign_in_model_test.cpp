/*
 * Checks the sign-in list against a week kept in two places: the user record and the encoded entry
 * in the activity centre. A test puts the same week in both through hold, queues a reply for a
 * request path, sends a claim and lets game.settle deliver the reply. It then compares the model's
 * rows, the claim dot and both copies. Several tests change the centre between the claim and its
 * reply, so the order of those calls is what they test.
 */
#include "data/activities/sign_in_model.h"
#include "core/user_data.h"
#include "data/gift_data.h"
#include "data/model_fixture.h"
#include "data/player_data.h"

namespace velmora {
namespace {

// Days count from 1 for Monday, while week_list counts from 0, so Wednesday's record is
// week_list[2].
constexpr int kWednesday = 3;
constexpr int kBonus = SignInModel::kBonusRow;

/// A week of gold rewards, with its statuses from Monday.
WeekRecord weekOf(int today, std::vector<int> statuses, int bonus = 0) {
    WeekRecord week{.day = today,
                    .extra_gift = {.prop_id = CurrencyTypeConstants::DIAMOND, .amount = 50, .status = bonus}};
    // statuses needs seven entries, since at() throws on a shorter list. Wednesday's reward is
    // 300, and doubled it makes the 600 that the claim test's reply credits.
    for (int day = 1; day <= 7; ++day) {
        week.week_list.push_back({.id = day,
                                  .prop_id = CurrencyTypeConstants::GOLD,
                                  .amount = 100 * day,
                                  .double_ = 2,
                                  .status = statuses.at(day - 1)});
    }
    return week;
}

class SignInModelTest : public ModelFixture {
protected:
    /// As "gift/info" and the player record bring it, and as the centre lists it.
    void hold(const WeekRecord& week) {
        userData().week = week;
        centre.requestInitCallback({{.type = ActivityType::TYPE_SIGN_IN, .data = encode(week)}});
        // Has to follow requestInitCallback, because the entry given to the model is the one just
        // listed.
        model.setData(centre.getActivityDataByType(ActivityType::TYPE_SIGN_IN));
        model.preInit();
    }
    // Decodes the entry anew on each call, so it shows what a claim wrote there. Call it only
    // while the centre lists a sign-in entry.
    WeekRecord heldWeek() const {
        return decode<WeekRecord>(centre.getActivityDataByType(ActivityType::TYPE_SIGN_IN)->data);
    }
    std::vector<int> ids() const {
        std::vector<int> found;
        for (const SignInRow& row : model.getList()) found.push_back(row.id);
        return found;
    }
    int rowStatus(int id) const {
        for (const SignInRow& row : model.getList()) {
            if (row.id == id) return row.status;
        }
        // Outside the statuses 0, 1 and 2 used here, so a missing row fails the comparison instead
        // of passing for an unsigned day.
        return -9;
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
    SignInModel& model = use<SignInModel>();
};

TEST_F(SignInModelTest, TheBonusComesFirstThenTodayThenTheWeek) {
    EXPECT_TRUE(model.getList().empty());
    EXPECT_EQ(model.getWeekday(), -1);
    listen(model, SignInModel::inited, SignInModel::status_changed);
    hold(weekOf(kWednesday, {0, 0, 0, 0, 0, 0, 0}));
    // Today is taken out of its place in the week and not repeated there: the bonus and seven days
    // make eight rows.
    EXPECT_EQ(ids(), (std::vector{kBonus, 3, 1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(model.getWeekday(), kWednesday);
    EXPECT_EQ(model.getList().at(1).double_, 2);
    EXPECT_TRUE(model.hasNotice());
    // hold has called preInit once already; the two calls together raise just the two events
    // below.
    model.preInit();
    EXPECT_EQ(heard(), (Texts{"inited", "status_changed"}));

    centre.clear();
    EXPECT_FALSE(model.hasNotice()) << "nothing held, nothing to claim";
    model.requestInit();
    EXPECT_EQ(ids().size(), 8U) << "the last list stays";
}

TEST_F(SignInModelTest, FiveDaysSignedOnceOrDoubleOpenTheBonus) {
    constexpr int kSunday = 7;  // Signed in each case, so that only the bonus can light the dot.
    // The first case has four signed days, a doubled one counting once, so the bonus stays shut.
    // The second has five and opens it. The third has all seven, but bonus status 1 says it is
    // claimed already.
    const struct {
        std::vector<int> statuses;
        int bonus;
        bool notice;
    } cases[] = {
        {{1, 2, 1, 0, 0, 0, 1}, 0, false},
        {{2, 2, 1, 0, 1, 0, 1}, 0, true},
        {{1, 2, 1, 2, 1, 1, 1}, 1, false},
    };
    for (const auto& [statuses, bonus, notice] : cases) {
        hold(weekOf(kSunday, statuses, bonus));
        EXPECT_EQ(model.hasNotice(), notice) << testing::PrintToString(statuses);
    }
}

TEST_F(SignInModelTest, AClaimOnEitherScreenChangesBothCopiesOfTheWeek) {
    // Four days are signed, so Wednesday's claim is the fifth and opens the bonus.
    hold(weekOf(kWednesday, {1, 1, 0, 1, 1, 0, 0}));
    answer("week/award", R"({"status": 2, "prop": [{"prop_id": 200000, "num": 600}]})");
    listen(model, SignInModel::status_changed, SignInModel::fetch_success);
    const Amount gold = use<PlayerData>().getGold();
    ASSERT_TRUE(model.fetchGift(kWednesday));
    game.settle();
    EXPECT_EQ(use<PlayerData>().getGold(), gold + 600) << "credited once, by the model";
    EXPECT_EQ(heard(), (Texts{"fetch_success", "status_changed"}));
    EXPECT_EQ(rowStatus(kWednesday), 2);
    EXPECT_EQ(model.getSignInCount(), 5);
    EXPECT_EQ(heldWeek().week_list[2].status, 2);
    EXPECT_EQ(userData().week->week_list[2].status, 2);
    EXPECT_TRUE(model.hasNotice()) << "five days: the bonus waits";

    // The older panel claims the bonus through the same requests.
    answer("week/extra", R"({"status": 1, "prop": [{"prop_id": 200001, "num": 50}]})");
    ASSERT_TRUE(GiftData::requestWeekExtra());
    game.settle();
    // The model did not send this request, yet its row, the held entry and the user record must
    // all follow the reply.
    EXPECT_EQ(heldWeek().extra_gift.status, 1);
    EXPECT_EQ(rowStatus(kBonus), 1);
    EXPECT_EQ(userData().week->extra_gift.status, 1);
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(SignInModelTest, TheSecondHalfOfADoubledDayCountsItOnce) {
    // Wednesday is already among the four signed days. Going from 1 to 2 must leave the count at
    // 4; counting it again would give 5 and light the bonus dot.
    hold(weekOf(kWednesday, {1, 1, 1, 1, 0, 0, 0}));
    answer("week/award", R"({"status": 2, "prop": []})");
    ASSERT_TRUE(GiftData::requestWeekAward(kWednesday));  // The older panel's make-up at the doubling level.
    game.settle();
    EXPECT_EQ(rowStatus(kWednesday), 2);
    EXPECT_EQ(model.getSignInCount(), 4);
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(SignInModelTest, AClaimAnsweredAfterTheDaysEndStillShowsOnTheRow) {
    hold(weekOf(kWednesday, {0, 0, 0, 0, 0, 0, 0}));
    answer("week/award", R"({"status": 1, "prop": []})");
    ASSERT_TRUE(model.fetchGift(kWednesday));
    // The claim is sent but not yet answered, so the reply finds no entry to update and the row
    // has to change without one.
    centre.clear();
    game.settle();
    EXPECT_EQ(rowStatus(kWednesday), 1);
    EXPECT_EQ(model.getSignInCount(), 1);
}

TEST_F(SignInModelTest, AClaimAnsweredInTheNextWeekLeavesThatWeeksListAlone) {
    constexpr int kSunday = 7;
    hold(weekOf(kSunday, {0, 0, 0, 0, 0, 0, 0}));
    answer("week/award", R"({"status": 1, "prop": []})");
    ASSERT_TRUE(model.fetchGift(kSunday));
    // Monday's list comes before the answer.
    centre.requestInitCallback({{.type = ActivityType::TYPE_SIGN_IN,
                                 .start = 7 * kSecondsPerDay,
                                 .data = encode(weekOf(1, {0, 0, 0, 0, 0, 0, 0}))}});
    game.settle();
    // Both weeks have a day 7, so the day number alone cannot tell which week the claim belongs
    // to. Matching by day only would mark the new Sunday as signed.
    EXPECT_EQ(heldWeek().week_list[kSunday - 1].status, 0);
    EXPECT_EQ(rowStatus(kSunday), 1) << "the open page shows last week's claim";
}

TEST_F(SignInModelTest, ARefusedClaimChangesNothing) {
    hold(weekOf(kWednesday, {0, 0, 0, 0, 0, 0, 0}));
    refuse("week/award");
    listen(model, SignInModel::status_changed, SignInModel::fetch_success);
    model.fetchGift(kWednesday);
    game.settle();
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(heldWeek().week_list[2].status, 0);
    // Today is still unclaimed after the refusal, so the dot stays lit.
    EXPECT_TRUE(model.hasNotice());
}

}  // namespace
}  // namespace velmora
