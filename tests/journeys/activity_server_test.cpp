/*
 * Gives the local server a calendar and a past recharge of the test's own, and checks that both
 * reach the activity list that the client holds after signing in.
 */
#include <gmock/gmock.h>

#include "data/activity_center_data.h"
#include "drive/driver.h"
#include "rules/api/activities.h"
#include "server/call.h"
#include "server/game/activities.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

/// The recharge activities, on a calendar of the test's own that lists them this week.
void listTheRechargeActivities(server::LocalServer& server) {
    std::vector<server::CalendarRow> calendar = server.calendar();
    for (const int type : {Type::TYPE_CHARGE_FEEDBACK, Type::TYPE_TOTAL_CHARGE}) {
        // Takes out the rows that the type already has, so the one added below is its only entry;
        // the other activities keep theirs.
        std::erase_if(calendar, [type](const server::CalendarRow& row) { return row.type == type; });
        calendar.push_back({.type = type, .from = "cycle", .cycle = 7, .days = 7});
    }
    server.setCalendar(calendar);
}

TEST(ActivityServer, ACalendarAndARechargeTotalOfTheTestsOwnReachTheClientsList) {
    Driver game(DriverOptions{.start = Start::newcomer, .prepareServer = listTheRechargeActivities});
    const auto& activities = use<ActivityCenterData>();
    ASSERT_TRUE(activities.getActivityDataByType(Type::TYPE_CHARGE_FEEDBACK));
    EXPECT_EQ(decode<RechargeFeedbackState>(activities.getActivityDataByType(Type::TYPE_CHARGE_FEEDBACK)->data).total,
              0);

    // The amount is filed under the server's own activity day for the driver's clock, the day it
    // looks up. Both activities must then report this same 30, starting from the 0 seen above.
    game.editPlayer(
        [&game](server::Player& player) { player.rechargedByDay[server::activityDay(game.clock().now())] = 30; });
    game.relaunch();
    game.signIn();
    for (const int type : {Type::TYPE_CHARGE_FEEDBACK, Type::TYPE_TOTAL_CHARGE}) {
        const ActivityPtr entry = use<ActivityCenterData>().getActivityDataByType(type);
        ASSERT_TRUE(entry) << type;
        EXPECT_EQ(entry->data["total"].asNumber(), 30) << type;
        EXPECT_EQ(entry->name, "ACTIVITY_NAME_" + std::to_string(type));
    }
}

}  // namespace
}  // namespace velmora
