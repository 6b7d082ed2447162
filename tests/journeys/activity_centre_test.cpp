/*
 * Opens the activity centre from the home screen and checks its rows, their order, the page of the
 * chosen row and what remains after closing. The first test takes the list from the server's
 * calendar. Others hand ActivityCenterData a list of their own through requestInitCallback, once
 * the game has settled, so that the rows are known in advance. Rows are found by node name in list
 * order, so the icon and the name at one index belong together. Handles tell whether a page was
 * kept, rebuilt or destroyed.
 */
#include <gmock/gmock.h>

#include "base/fields.h"
#include "core/global_events.h"
#include "core/routes/activities.h"
#include "core/routes/session.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/scene/button.h"
#include "modules/activities/activity_center_layer.h"
#include "rules/api/activities.h"
#include "server/call.h"
#include "server/local_server.h"

namespace velmora {
namespace {

using Type = ActivityType;

/// Level rush, stage rush and spending, running from a day ago to a day ahead, held as if "gift/info" had brought them.
void holdTierActivities() {
    // Server time decides whether an activity runs, so the window is laid around it. With a day on
    // either side, the activities stay open throughout a test.
    const EpochSeconds now = use<ServerTime>().now();
    std::vector<ActivityEntry> entries;
    for (const int type : {Type::TYPE_LIMIT_GRADE, Type::TYPE_TIMED_TURNING, Type::TYPE_TOTAL_CONSUMPTION}) {
        entries.push_back({.type = type,
                           .start = now - kSecondsPerDay,
                           .end = now + kSecondsPerDay,
                           .data = encode(GrandTotalState{}),
                           .name = "ACTIVITY_NAME_" + std::to_string(type)});
    }
    // Takes the place of the list that came with the sign-in, which is why callers settle first
    // and then count exactly three rows.
    use<ActivityCenterData>().requestInitCallback(entries);
}

// Counts the centres instead of looking for one, so that a second centre opened over the first is
// noticed.
int openCentres(Driver& game) { return static_cast<int>(game.findAll("mActivityCenterLayer").size()); }

/// The page on show, told by its portrait.
Node* page(Driver& game) { return game.find("HeroIcon"); }

TEST(ActivityCentre, ANewAccountFindsTheCalendarsActivitiesEachWithItsIconNameAndPage) {
    Driver game(Start::newcomer);
    game.settle();
    EXPECT_TRUE(game.find("Main_Notice_Activity")) << "the activity button has its dot";
    // In the order of the centre's list, as it stands before a page is opened.
    std::vector<int> listed;
    for (const ActivityPtr& entry : use<ActivityCenterData>().getActivitiesInCenter()) listed.push_back(entry->type);
    // Only the set of types is fixed here. The order on screen is compared with `listed` further
    // down, row by row.
    EXPECT_THAT(listed, testing::UnorderedElementsAre(
                            Type::TYPE_LIMIT_GRADE, Type::TYPE_TIMED_TURNING, Type::TYPE_TOTAL_CONSUMPTION,
                            Type::TYPE_SIGN_IN, Type::TYPE_TEMP_SHELTER, Type::TYPE_WELFARE_WEEK, Type::TYPE_DUANWU,
                            Type::TYPE_CHARGE_FEEDBACK, Type::TYPE_TOTAL_CHARGE, Type::TYPE_WEEKLY_LOGIN,
                            Type::TYPE_GROWTH_PLAN, Type::TYPE_EQUIP_STRENGTHEN, Type::TYPE_STRENGTHEN_FAVORABLE,
                            Type::TYPE_RECRUIT_DISCOUNT, Type::TYPE_LIMIT_RECRUIT_HERO, Type::TYPE_CALL_HERO));
    game.tap("mActivityButton");
    game.settle();

    const std::vector<Node*> icons = game.findAll("mIcon");
    const std::vector<Node*> names = game.findAll("mName");
    // Must hold before the loop below, which uses one index for the types, icons and names.
    ASSERT_EQ(icons.size(), listed.size());
    // The list scrolls to its last row.
    const Rect list = game.node("scrollLayer").worldBox();
    // The last row has to start outside the visible list, or the drags would prove nothing.
    EXPECT_FALSE(list.contains(icons.back()->worldBox().centre()));
    for (int drag = 0; drag < 5; ++drag) {
        game.drag(list.centre(), list.centre() + Point{0, 600});
        game.wait(1);
    }
    EXPECT_TRUE(list.contains(icons.back()->worldBox().centre()));
    for (std::size_t row = 0; row < listed.size(); ++row) {
        SCOPED_TRACE(listed[row]);
        EXPECT_EQ(icons[row]->as<Button>().frameName(), std::to_string(listed[row]) + "_activity_icon.png");
        const std::string name = Util::getLan("ACTIVITY_NAME_" + std::to_string(listed[row]));
        EXPECT_EQ(game.textOf(*names[row]), name);
        // The centre opens with its first row chosen, so row 0 is checked as it stands and the
        // others after a tap.
        if (row > 0) game.tap(*icons[row]);
        EXPECT_EQ(game.textOf("mTitle"), name);
        EXPECT_FALSE(game.node("contentLayer").children().empty()) << "its page shows";
    }
    game.tap("mBtnClose");
    game.expectSameAsServer();
}

TEST(ActivityCentre, OpensOnceSelectsItsRowsAndClosesBackHome) {
    Driver game;
    game.settle();
    holdTierActivities();
    // Taken before the first tap, so that both taps land on the same spot even if the centre
    // already covers the button.
    const Point button = game.node("mActivityButton").worldBox().centre();
    game.quickTap(button);
    game.quickTap(button);
    game.settle();
    // A third way in while the centre is open; it must not add another one either.
    use<ActivityRoutes>().ActivityCenterLayerEnter(0);
    game.settle();
    EXPECT_EQ(openCentres(game), 1);
    EXPECT_FALSE(game.canTap("main_helicopterButton")) << "the home screen takes no touch beneath it";

    const std::vector<Node*> icons = game.findAll("mIcon");
    ASSERT_EQ(icons.size(), 3);
    std::vector<std::string> names;
    for (Node* row : game.findAll("mName")) names.push_back(game.textOf(*row));
    EXPECT_EQ(names.front(), game.textOf("mTitle"));
    ASSERT_TRUE(page(game));
    // A handle turns false when its node is destroyed, so it can still be asked after a rebuild,
    // when a plain pointer would dangle.
    const Handle<> first = *page(game);
    game.tap(*icons[0]);
    EXPECT_EQ(page(game), first.get()) << "a tap on the chosen row rebuilds nothing";
    game.tap(*icons[1]);
    EXPECT_FALSE(first) << "the page of the row left is gone";
    EXPECT_TRUE(page(game));
    EXPECT_EQ(game.textOf("mTitle"), names[1]);

    // Two lists while it is open give one, with its first row chosen again and its page built anew.
    const Handle<> shown = *page(game);
    // Asks for the list twice in a row. Rows added once per reply would give six instead of three.
    for (int i = 0; i < 2; ++i) use<ActivityCenterData>().requestInit();
    game.settle();
    EXPECT_EQ(game.findAll("mIcon").size(), 3);
    EXPECT_EQ(game.textOf("mTitle"), names.front());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(page(game));
    EXPECT_TRUE(
        game.errorsOf([] { globalDispatcher().send(activity_status_changed, {.status = 1, .type = 18}); }).empty());

    int closings = 0;
    globalDispatcher().addObserver(game.node("mActivityButton"), activity_center_closed, [&] { ++closings; });
    game.tap("mBtnClose");
    // Checked before settling: home must take touches from the moment the centre is told to close.
    EXPECT_TRUE(game.canTap("main_helicopterButton")) << "the home screen shows at once";
    game.settle();
    EXPECT_EQ(openCentres(game), 0);
    // Here the exit function is called directly after the tap, without waiting for the opening to
    // settle, and no centre may be left over.
    game.tap("mActivityButton");
    ActivityCenterLayerExit();
    game.settle();
    EXPECT_EQ(openCentres(game), 0);
    // The centre has been told to close twice since counting began, yet one event in all is
    // expected.
    EXPECT_EQ(closings, 1);
}

TEST(ActivityCentre, AnEntryTypeComesFirstWhileItRunsAndOnlyForThatOpening) {
    Driver game;
    game.settle();
    const EpochSeconds now = use<ServerTime>().now();
    // Level rush has a tier to claim, and so comes first of its own.
    std::vector<ActivityEntry> entries;
    // Spending is handed over first and level rush second, so level rush can lead only because the
    // centre sorts its rows.
    for (const int type : {Type::TYPE_TOTAL_CONSUMPTION, Type::TYPE_LIMIT_GRADE}) {
        entries.push_back(
            {.type = type,
             .start = now - kSecondsPerDay,
             .end = now + kSecondsPerDay,
             .data = type == Type::TYPE_LIMIT_GRADE ? encode(LevelRushState{{{1, 0}}}) : encode(GrandTotalState{}),
             .name = "ACTIVITY_NAME_" + std::to_string(type)});
    }
    use<ActivityCenterData>().requestInitCallback(entries);
    // Opens the centre with an entry type, reads the top row and closes it again, so each call is
    // an opening of its own.
    const auto firstRow = [&](int entryType) {
        use<ActivityRoutes>().ActivityCenterLayerEnter(entryType);
        game.settle();
        const std::string first = game.textOf(*game.findAll("mName").at(0));
        game.tap("mBtnClose");
        game.settle();
        return first;
    };
    const std::string levelRush = Util::getLan("ACTIVITY_NAME_2");
    // Sign-in is not in the list held, so asking for it changes nothing and the usual order
    // stands.
    EXPECT_EQ(firstRow(Type::TYPE_SIGN_IN), levelRush) << "an entry type that does not run";
    EXPECT_EQ(firstRow(Type::TYPE_TOTAL_CONSUMPTION), Util::getLan("ACTIVITY_NAME_5"));
    game.tap("mActivityButton");
    game.settle();
    EXPECT_EQ(game.textOf(*game.findAll("mName").at(0)), levelRush) << "the button forgets the entry type";
}

TEST(ActivityCentre, ALogoutWhileRowsAreBeingMadeLeavesNothingOfThePage) {
    Driver game;
    // The calendar is changed on the server, so the game is relaunched and signed in again to
    // fetch it. As the only activity, level rush is the page that opens.
    game.server().setCalendar({{.type = Type::TYPE_LIMIT_GRADE, .name = "ACTIVITY_NAME_2", .days = 14}});
    game.relaunch();
    game.signIn();
    game.tap("mActivityButton");
    // Stops at the first row, while others may still be on their way; settling here would miss the
    // moment that the test is about.
    game.until([&] { return game.find("mTierTitle") != nullptr; }, "the first row of level rush");
    const Handle<> view = *page(game);
    use<SessionRoutes>().logoutFromUserCenter("0");
    // Gives any row still waiting to be made the time to try, now that its page should be gone.
    game.wait(2);
    EXPECT_FALSE(view) << "the page went with the centre";
    game.signIn();
    game.settle();
    EXPECT_EQ(openCentres(game), 0);
    EXPECT_TRUE(game.canTap("mActivityButton"));
}

TEST(ActivityCentre, AListThatFailsOrIsEmptyLeavesTheCentreOpenWithoutRows) {
    Driver game;
    game.settle();
    // Drops the list from the sign-in, so that opening the centre has to ask for one and meets the
    // refusal.
    use<ActivityCenterData>().clear();
    fakeRefusal("gift/info", 1003);
    game.tap("mActivityButton");
    game.settle();
    // Dismisses the message that the refusal brings up, which would otherwise lie over the centre.
    game.tap("doneButton");
    EXPECT_TRUE(game.findAll("mIcon").empty());
    EXPECT_FALSE(page(game));
    // With no row chosen, the title is the centre's general one and not an activity's name.
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Activity_Title"));
    game.tap("mBtnClose");
    game.settle();

    // An empty list is an answer and not a failure: no message comes up, but the centre must look
    // the same.
    use<ActivityCenterData>().requestInitCallback({});
    game.tap("mActivityButton");
    game.settle();
    EXPECT_TRUE(game.findAll("mIcon").empty());
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Activity_Title"));
    game.tap("mBtnClose");
    game.settle();
    EXPECT_EQ(openCentres(game), 0);
}

}  // namespace
}  // namespace velmora
