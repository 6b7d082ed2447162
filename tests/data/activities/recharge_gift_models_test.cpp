#include "data/activities/everyday_charge_model.h"
#include "data/activities/first_charge_model.h"
#include "data/model_fixture.h"
#include "data/player_data.h"

namespace velmora {
namespace {

using Days = std::vector<RechargeDay>;

ActivityEntry firstCharge(int status) {
    return {.type = ActivityType::TYPE_FIRST_CHARGE, .data = encode(FirstRechargeState{status})};
}

ActivityEntry dailyCharge(int statusToday, Days days) {
    return {.type = ActivityType::TYPE_EVERYDAY_CHARGE,
            .data = encode(DailyRechargeState{.status_today = statusToday, .info = std::move(days)})};
}

/// What a confirmed payment tells the player's record.
void pay() {
    use<PlayerData>().setFirstChargeState(1);
    use<PlayerData>().setTodayChargeState(1);
}

class RechargeGifts : public ModelFixture {
protected:
    /// As the home screen's first entry sets them up.
    RechargeGifts() {
        centre.registerModel(ActivityType::TYPE_FIRST_CHARGE, first);
        centre.registerModel(ActivityType::TYPE_EVERYDAY_CHARGE, daily);
        first.initObservers();
        daily.initObservers();
    }
    void hold(const std::vector<ActivityEntry>& entries) { centre.requestInitCallback(entries); }
    DailyRechargeState held() const {
        return decode<DailyRechargeState>(centre.getActivityDataByType(ActivityType::TYPE_EVERYDAY_CHARGE)->data);
    }
    /// The statuses of the held days, in the server's order.
    std::vector<int> heldDays() const {
        std::vector<int> statuses;
        for (const RechargeDay& day : held().info) statuses.push_back(day.status);
        return statuses;
    }
    std::vector<int> shownStatuses() const {
        std::vector<int> statuses;
        for (const DayGiftRow& row : daily.getList()) statuses.push_back(row.status);
        return statuses;
    }

    ActivityCenterData& centre = use<ActivityCenterData>();
    FirstChargeModel& first = use<FirstChargeModel>();
    EverydayChargeModel& daily = use<EverydayChargeModel>();
};

TEST_F(RechargeGifts, APaymentUnlocksOneDayAndTheFirstRechargeAndTheOpenPopupsKeepWhatTheyShow) {
    hold({firstCharge(0), dailyCharge(0, {{1, 2}, {2, 0}, {3, 0}})});
    // Both popups are open.
    first.requestInit();
    daily.requestInit();
    EXPECT_FALSE(first.hasNotice());
    EXPECT_FALSE(daily.hasNotice());

    pay();
    EXPECT_TRUE(first.hasNotice());
    EXPECT_EQ(first.getFirstChargeState(), 0) << "the open popup's claim waits for the next opening";
    EXPECT_EQ(held().status_today, 1);
    EXPECT_EQ(heldDays(), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(daily.hasNotice());
    EXPECT_EQ(shownStatuses(), (std::vector<int>{0, 0, 2})) << "the open list shows it at its next rebuild";
    daily.requestInit();
    EXPECT_EQ(shownStatuses(), (std::vector<int>{1, 0, 2}));

    // A second payment the same day unlocks nothing more.
    pay();
    EXPECT_EQ(heldDays(), (std::vector<int>{2, 1, 0}));
    first.requestInit();
    EXPECT_EQ(first.getFirstChargeState(), 1);
}

TEST_F(RechargeGifts, EachListRearmsThePaymentAndTheServersDayDecides) {
    // The next day's list: its first payment unlocks the next day.
    hold({dailyCharge(0, {{1, 2}, {2, 1}, {3, 0}})});
    pay();
    EXPECT_EQ(heldDays(), (std::vector<int>{2, 1, 1}));

    // A list that says today is paid for already: the local flag turns, and nothing is unlocked.
    hold({dailyCharge(1, {{1, 2}, {2, 0}, {3, 0}})});
    EXPECT_EQ(userData().todayChargeState, 0) << "rearmed by the list";
    pay();
    EXPECT_EQ(heldDays(), (std::vector<int>{2, 0, 0}));
    EXPECT_FALSE(daily.hasNotice());

    // Without an entry nothing is unlocked, and no dot lights.
    hold({});
    pay();
    EXPECT_FALSE(daily.hasNotice());
    EXPECT_FALSE(first.hasNotice());
}

}  // namespace
}  // namespace velmora
