// The buttons of activity pages that leave the centre for another screen, which opens a moment later over the home
// screen.

#include <gtest/gtest.h>

#include <functional>

#include "centre_rows.h"
#include "core/routes/session.h"
#include "drive/driver.h"
#include "host/director.h"
#include "host/scene/node.h"
#include "rules/constants.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

/// The tag of the recruit discount's way to recruitment in its page.
constexpr int kRecruitButtonTag = 9;

struct WayOut {
    const char* name;
    int type;
    std::function<Node&(const Driver&)> button;
    /// Shows once the screen that the button leads to is open.
    const char* opens;
};

std::function<Node&(const Driver&)> named(const char* button) {
    return [button](const Driver& game) -> Node& { return game.node(button); };
}

/// Opens the page as a player at a level at which each of those screens is open.
void openPage(Driver& game, int type) {
    game.settle();
    game.editPlayer([](server::Player& player) { player.level = 22; });
    game.tap("mActivityButton");
    game.wait(1);
    selectCentreRow(game, type);
}

const std::vector<WayOut>& waysOut() {
    static const std::vector<WayOut> ways = {
        {"growth fund's recharge", Type::TYPE_GROWTH_PLAN, named("mRechargeButton"), "mShopMainLayer"},
        {"strengthening's forge", Type::TYPE_EQUIP_STRENGTHEN, named("mGotoStrengthen"), "mStrenHint"},
        {"packs' recharge", Type::TYPE_STRENGTHEN_FAVORABLE, named("mRechargeButton"), "mShopMainLayer"},
        {"summon ranking's recruitment", Type::TYPE_CALL_HERO, named("callBtn"), "mRaffleMiddleBtn"},
        {"recruit discount's recruitment", Type::TYPE_RECRUIT_DISCOUNT,
         [](const Driver& game) -> Node& {
             return *game.node("contentLayer").children().at(0)->childByTag(kRecruitButtonTag);
         },
         "mRaffleMiddleBtn"},
    };
    return ways;
}

TEST(ActivityWaysOut, TheCentreClosesAtOnceAndTheScreenOpensAMomentLaterWhileTheHomeScreenTakesNoTapOrBackKey) {
    for (const WayOut& way : waysOut()) {
        SCOPED_TRACE(way.name);
        Driver game({.start = Start::newcomer});
        openPage(game, way.type);
        const Point home = game.node("mActivityButton").worldBox().centre();
        game.quickTap(way.button(game).worldBox().centre());
        game.wait(0.3);
        EXPECT_FALSE(game.find("mActivityCenterLayer")) << "the centre closes at once";
        EXPECT_FALSE(game.find(way.opens)) << "not yet";
        // The key alone, without the driver's settling.
        use<Director>().pressBackKey();
        game.wait(0.05);
        EXPECT_FALSE(game.shows("Do you really want to leave the game?")) << "the back key does nothing";
        game.quickTap(home);
        game.wait(0.3);
        EXPECT_FALSE(game.find("mActivityCenterLayer")) << "the tap on the home screen does nothing";
        EXPECT_FALSE(game.find(way.opens));
        game.wait(0.5);
        EXPECT_TRUE(game.find(way.opens)) << "800 ms later";
        EXPECT_FALSE(game.find("mActivityCenterLayer"));
        EXPECT_FALSE(game.shows("Do you really want to leave the game?"));
    }
}

TEST(ActivityWaysOut, ALogoutInThatMomentOpensNothingOverTheLoginScreen) {
    for (const WayOut& way : waysOut()) {
        SCOPED_TRACE(way.name);
        Driver game({.start = Start::newcomer});
        openPage(game, way.type);
        game.quickTap(way.button(game).worldBox().centre());
        game.wait(0.3);
        use<SessionRoutes>().logoutFromUserCenter("0");
        game.wait(2);
        EXPECT_FALSE(game.find(way.opens)) << "over the login screen";
        game.signIn();
        game.settle();
        EXPECT_FALSE(game.find(way.opens));
        EXPECT_TRUE(game.canTap("mActivityButton"));
    }
}

}  // namespace
}  // namespace velmora
