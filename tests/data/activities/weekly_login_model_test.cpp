/*
 * Checks the seven-day login gift: which day's gifts are offered, which count as taken, and which
 * events a load sends. The fixture extends the design tables with one row per day, and hold()
 * replaces the centre's entry and has the model read it again. Events gather in a list over the
 * whole test, so a test with two loads sees both.
 */
#include <gtest/gtest.h>

#include "data/activities/weekly_login_model.h"
#include "data/model_fixture.h"

namespace velmora {
namespace {

using Type = ActivityType;

DesignTables withSevenDays() {
    DesignTables tables = sample::designTables();
    // Amounts and price grow with the day, so a wrong row shows at once: day 6 costs 60.
    for (int day = 1; day <= WeeklyLoginModel::kDays; ++day) {
        tables.giftconf.push_back({.type = Type::TYPE_WEEKLY_LOGIN,
                                   .value = day,
                                   .gifts = {{{200000, day}, {200001, day}},
                                             {{200000, 10 * day}, {200001, 10 * day}},
                                             {{200000, 100 * day}, {200001, 100 * day}, {200009, day}}},
                                   .price = 10 * day});
    }
    return tables;
}

class WeeklyLogin : public ModelFixture {
protected:
    WeeklyLogin() : ModelFixture(withSevenDays()) {
        // Observers are added before any entry is held, so the first load is heard too.
        model.addObserver(owner, WeeklyLoginModel::inited, [this] { events.emplace_back("inited"); });
        model.addObserver(owner, WeeklyLoginModel::status_changed, [this] { events.emplace_back("status_changed"); });
    }

    void hold(Json data) {
        use<ActivityCenterData>().requestInitCallback({{.type = Type::TYPE_WEEKLY_LOGIN, .data = std::move(data)}});
        model.preInit();
    }
    static Json state(int day, std::vector<int> status) { return encode(WeeklyLoginState{day, std::move(status)}); }

    WeeklyLoginModel& model = use<WeeklyLoginModel>();
    Lifetime owner;
    std::vector<std::string> events;
};

TEST_F(WeeklyLogin, ReadsTodayAndTomorrowAndTheLastDayHasNoTomorrow) {
    EXPECT_EQ(model.getDay(), 1);
    EXPECT_EQ(model.getFetchStatus(1), 1) << "nothing read: taken";
    hold(state(6, {0, 1, 0}));
    ASSERT_TRUE(model.getTodayProps() && model.getTomorrowProps());
    EXPECT_EQ(model.getTodayProps()->value, 6);
    EXPECT_EQ(model.getTomorrowProps()->value, 7);
    EXPECT_EQ(model.getPrice(), 60);
    // Gifts count from 1: in {0, 1, 0} gift 2 is taken and gift 3 is open.
    EXPECT_EQ(model.getFetchStatus(2), 1);
    EXPECT_EQ(model.getFetchStatus(3), 0);
    EXPECT_TRUE(model.hasNotice());

    // A second load replaces the first, so tomorrow's gifts from day 6 must not linger.
    hold(state(7, {1, 1, 1}));
    EXPECT_EQ(model.getTodayProps()->value, 7);
    EXPECT_FALSE(model.getTomorrowProps()) << "also after day 6 was shown";
    EXPECT_FALSE(model.hasNotice());
    // The first load sends inited, the reload status_changed.
    EXPECT_EQ(events, (std::vector<std::string>{"inited", "status_changed"}));
}

TEST_F(WeeklyLogin, WithoutAStatusListEveryGiftCountsAsTaken) {
    // Built by hand, so the entry has a day but no status list at all.
    Json data;
    data.set("day", Json::ofInteger(2));
    hold(data);
    for (int gift = 1; gift <= 3; ++gift) EXPECT_EQ(model.getFetchStatus(gift), 1);
    EXPECT_FALSE(model.hasNotice());
}

TEST_F(WeeklyLogin, PastTheSeventhDayNothingIsLoadedOrAnnounced) {
    // Three open gifts would light the dot on an earlier day; on day 8 they are not even loaded.
    hold(state(8, {0, 0, 0}));
    EXPECT_TRUE(model.isOver());
    EXPECT_FALSE(model.getTodayProps());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace velmora
