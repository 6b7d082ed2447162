/*
 * Checks how the player's requests and the quiet sync share one line to the server. A request that
 * meets the sync waits and goes out after the answer, while one that meets another request of the
 * player's is dropped. The tests first occupy the line through holdLineWithPoll, then send or tap,
 * let the game settle and count what went out by path.
 */
#include <gmock/gmock.h>

#include "core/game_tables.h"
#include "data/player_data.h"
#include "data/task_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "link/requests.h"
#include "rules/api/home.h"
#include "rules/api/session.h"
#include "server/player.h"

namespace velmora {
namespace {

/// The quiet sync goes out over a slow network, and holds the line for two seconds.
void holdLineWithPoll(Driver& game) {
    game.setNetworkDelay(2);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    // Makes sure that the line is really taken; otherwise the request under test would go straight
    // out and prove nothing.
    ASSERT_FALSE(isFinishRequestBack());
}

TEST(RequestLine, ARequestThatMeetsTheQuietSyncGoesOutWhenItIsAnswered) {
    struct Case {
        const char* what;
        std::function<void(Driver&)> before;
        std::function<void(Driver&)> tap;
        std::string_view path;
        std::function<bool(Driver&)> shows;
    };
    // The quest is looked up at each call, so after the claim the same helper finds the row of the
    // quest that followed.
    const auto questRow = [](Driver& game, std::string_view outlet) -> Node& {
        const Id quest = use<TaskData>().getUserTasksByQType(TASK_TYPE_ML_OWN_HERO_COUNT).at(0)->staticData->id;
        return game.node("quest" + std::to_string(quest)).named(outlet);
    };
    const std::vector<Case> cases = {
        {"a confirmed gold purchase", [](Driver& game) { game.tap("mGoldAddButton"); },
         [](Driver& game) { game.tap("mGoldHandSure"); }, BuyGoldRequest::kPath,
         [](Driver& game) { return game.textOf("mLabelTTFMoney") == std::to_string(game.savedPlayer().gold); }},
        {"a quest claim", [](Driver& game) { game.tap("achieveSprite"); },
         [questRow](Driver& game) { game.tap(questRow(game, "mTaskClaimButton")); }, QuestAwardRequest::kPath,
         // The next quest of its line takes its row.
         [questRow](Driver& game) { return questRow(game, "mTaskNewBadge").isShown(); }},
        {"the opening request of a screen", [](Driver&) {}, [](Driver& game) { game.tap("main_prisonButton"); },
         "survival/info", [](Driver& game) { return game.canTap("mPlunderBackBtn"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver game;
        c.before(game);
        // Lets the requests of the preparation finish, so that they neither hold the line nor
        // enter the count late.
        game.settle();
        const std::size_t gold = game.requests("shop/gold").size();
        holdLineWithPoll(game);
        c.tap(game);
        game.settle();
        // Purchases made before are allowed for; the other two paths must not have been asked at
        // all before the tap.
        EXPECT_EQ(game.requests(c.path).size(), (c.path == "shop/gold" ? gold : 0) + 1);
        EXPECT_TRUE(c.shows(game));
        EXPECT_TRUE(isFinishRequestBack());
        game.expectSameAsServer();
    }
}

TEST(RequestLine, OnlyOneRequestOfThePlayersWaitsAndTheSyncSkipsItsTurnMeanwhile) {
    Driver game;
    game.tap("mGoldAddButton");
    holdLineWithPoll(game);
    const Point sure = game.node("mGoldHandSure").worldBox().centre();
    // The first tap's request takes the one waiting place, so the second tap adds nothing.
    game.quickTap(sure);
    game.quickTap(sure);
    EXPECT_FALSE(sendRequestToServerPost(BuyGoldRequest{})) << "another request of the player's is dropped";
    EXPECT_FALSE(sendRequestToServerPost(NotificationRequest{})) << "the sync waits its turn";
    game.settle();
    EXPECT_EQ(game.requests("shop/gold").size(), 1U);
    // The refused sync is skipped, not put off: the one that held the line remains the only one.
    EXPECT_EQ(game.requests("user/notification").size(), 1U);
    game.expectSameAsServer();

    // Without the sync, a request that meets the player's own is dropped as ever.
    ASSERT_TRUE(sendRequestToServerPost(BuyGoldRequest{}));
    EXPECT_FALSE(sendRequestToServerPost(BuyGoldRequest{}));
    game.settle();
    // One purchase from the first half and one from here; the dropped request never reaches the
    // server.
    EXPECT_EQ(game.requests("shop/gold").size(), 2U);
}

}  // namespace
}  // namespace velmora
