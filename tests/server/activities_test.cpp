#include "rules/api/activities.h"

#include "rules/api/activity_list.h"
#include "rules/api/session.h"
#include "server/call.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using Type = ActivityType;

/// A new account made at 04:00 UTC on a Tuesday, the second day of a cycle of the calendar.
class ActivitiesTest : public ServerTest {
protected:
    static constexpr EpochSeconds kTuesday = 1'799'121'600;
    static constexpr const char* kNewDevice = "tuesday-device";

    ActivitiesTest() {
        clock.set(kTuesday);
        client = newClient();
        client.signIn(kNewDevice);
        uid = server->playerOfDevice(kNewDevice);
    }

    std::vector<ActivityEntry> listed() { return client.send(ActivityListRequest{}); }

    std::optional<ActivityEntry> entryOf(int type) {
        const std::vector<ActivityEntry> entries = listed();
        const auto entry = std::ranges::find(entries, type, &ActivityEntry::type);
        return entry == entries.end() ? std::nullopt : std::optional(*entry);
    }

    template <class State>
    State dataOf(int type) {
        return decode<State>(entryOf(type).value().data);
    }
};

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
    EXPECT_THAT(types, testing::UnorderedElementsAre(1, 2, 3, 5, 8, 9, 10, 13, 16, 27));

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

}  // namespace
}  // namespace velmora::server
