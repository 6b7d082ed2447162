/*
 * Plays the activity centre's tiered rewards from end to end: a driver taps through the real
 * screens while a local server holds the calendar and the player's save. Most tests set both
 * before the first sign-in, open the centre, read the rows through their outlet names, claim, and
 * then compare balances and the whole state with the server. A calendar put on the server of a
 * running game reaches the client only with a later sign-in, so the order of set-up, sign-in and
 * opening matters. Reached tiers stand before unreached ones, and many checks rely on this to pick
 * a row by its index.
 */
#include <gmock/gmock.h>

#include <functional>
#include <sstream>
#include <vector>

#include "centre_rows.h"
#include "core/game_tables.h"
#include "core/routes/battle.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/activities/tier_models.h"
#include "data/pve_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "mishaps.h"
#include "rules/api/activities.h"
#include "rules/constants.h"
#include "rules/lists.h"
#include "server/call.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

/// Only that activity runs, from the account's first day for two weeks.
std::vector<server::CalendarRow> onlyCalendar(int type) {
    // The name key follows from the type's number, so type 2 gets ACTIVITY_NAME_2.
    return {{.type = type, .name = "ACTIVITY_NAME_" + std::to_string(type), .days = 14}};
}
// Changes the server alone. Callers relaunch and sign in afterwards so that the client reads the
// new calendar.
void runOnly(Driver& game, int type) { game.server().setCalendar(onlyCalendar(type)); }

/// The game's first sign-in finds that calendar on the server and the player's save changed by `edit`.
DriverOptions startingWith(std::vector<server::CalendarRow> calendar, std::function<void(server::Player&)> edit) {
    // The hook runs after this function has returned, so it owns the calendar instead of referring
    // to the parameter. The lambda is not mutable, so a run cannot use the calendar up and a
    // second run finds it whole.
    return {.prepareServer = [calendar =
                                  std::move(calendar)](server::LocalServer& server) { server.setCalendar(calendar); },
            .editBeforeSignIn = std::move(edit)};
}

// Tests that look at all rows need the wait. A test about a half-made list has to tap the button
// itself.
void openCentre(Driver& game) {
    game.tap("mActivityButton");
    game.wait(2);  // Until every row is made.
}

/// Of the nodes on show.
std::vector<std::string> texts(Driver& game, std::string_view outlet) {
    // The order is that of findAll, which the tests read as the order of the rows. An index counts
    // only the nodes on show, so it is not a row number for every outlet: with tiers 5 and 10
    // claimable, the first mTierState belongs to the third row, level 15.
    std::vector<std::string> found;
    for (Node* node : game.findAll(outlet)) found.push_back(game.textOf(*node));
    return found;
}

std::string levelTitle(int level) { return Util::getLan("LIMIT_GRADE_TITLE", level); }

/// The item or currency that a reward names, as the top bar and the warehouse show it.
Amount balanceOf(Id propId) {
    // Two ids are currencies kept in the user data and the rest are counted in the warehouse, so
    // one loop can check a tier that mixes both.
    if (propId == 200000) return userData().gold;
    if (propId == 200001) return userData().cash;
    return use<WareHouseData>().getUserPropCount(propId);
}

// A dot that does not exist and one that is hidden both count as unlit.
bool homeDotLit(Driver& game) {
    Node* dot = game.find("Main_Notice_Activity");
    return dot && dot->isVisible();
}

// Level 10 reaches tiers 5 and 10, so the list begins 5, 10, 15 with two buttons. Claiming 5 moves
// it to the end and brings 10 to the front, and claiming 10 leaves nothing to claim.
TEST(LevelRush, ReachedTiersComeFirstAndEachClaimCreditsOnceAndGoesLast) {
    Driver game(startingWith(onlyCalendar(Type::TYPE_LIMIT_GRADE), [](server::Player& player) { player.level = 10; }));
    EXPECT_TRUE(homeDotLit(game));
    openCentre(game);
    std::vector<std::string> titles = texts(game, "mTierTitle");
    // Stops the test here, because taking three titles from a shorter list would read past its
    // end.
    ASSERT_GE(titles.size(), 3);
    EXPECT_EQ(std::vector(titles.begin(), titles.begin() + 3),
              (std::vector{levelTitle(5), levelTitle(10), levelTitle(15)}));
    EXPECT_EQ(texts(game, "mTierState").at(0), Util::getLan("CHARGE_FEEDBACK_CANNOT_FETCH")) << "of level 15";
    EXPECT_EQ(game.textOf(*game.findAll("mTierClaim").at(0)), Util::getLan("GET_GIFT"));

    // Refers into the game's tables, which a relaunch loads again, so it must not be used after
    // the relaunch below.
    const GiftConfig& gift = *gameData().findGift(Type::TYPE_LIMIT_GRADE, 5);
    std::vector<Amount> before;
    // Comparing entry by entry holds as long as a tier names each reward id once.
    for (const PropCount& reward : gift.prop) before.push_back(balanceOf(reward.prop_id));
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(0.2);
    EXPECT_TRUE(game.shows(Util::getLan("Desc_RewardSuccess")));
    for (std::size_t i = 0; i < gift.prop.size(); ++i)
        EXPECT_EQ(balanceOf(gift.prop[i].prop_id), before[i] + gift.prop[i].num);
    game.wait(1);
    titles = texts(game, "mTierTitle");
    EXPECT_EQ(titles.front(), levelTitle(10)) << "the rows show the re-sorted list where they are";
    EXPECT_EQ(titles.back(), levelTitle(5));
    EXPECT_EQ(texts(game, "mTierState").back(), Util::getLan("SIL_GOT"));
    // Tier 10 is still to claim, so the dot has to outlast the first claim.
    EXPECT_TRUE(game.find("mDot"));

    // Index 0 is now level 10, as the first claim re-sorted the list.
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(1);
    EXPECT_FALSE(game.find("mDot")) << "nothing is left to claim";
    game.tap("mBtnClose");
    game.settle();
    EXPECT_FALSE(homeDotLit(game));
    game.expectSameAsServer();

    // A fresh sign-in shows that the claims were kept by the server and not just in the running
    // client.
    game.relaunch();
    game.signIn();
    openCentre(game);
    EXPECT_TRUE(game.findAll("mTierClaim").empty() || !game.findAll("mTierClaim").front()->isVisible());
}

TEST(LevelRush, AClaimTappedWhileRowsAreBeingMadeLeavesEveryTierOnShowOnce) {
    Driver game;
    runOnly(game, Type::TYPE_LIMIT_GRADE);
    game.relaunch();
    game.signIn();
    game.tap("mActivityButton");
    // Returns at the first claim button instead of waiting for the full list, so the claim
    // re-sorts the tiers while later rows are still to come.
    game.until([&] { return game.find("mTierClaim"); }, "the first row");
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(2);
    std::vector<std::string> titles = texts(game, "mTierTitle");
    std::vector<std::string> expected;
    for (const GiftConfig* tier : ActivityCenterData::getActivityCfgs(Type::TYPE_LIMIT_GRADE))
        expected.push_back(levelTitle(static_cast<int>(tier->value)));
    // The order is not the question here. With both lists sorted as text, a tier shown twice or
    // left out still makes them differ.
    std::ranges::sort(titles);
    std::ranges::sort(expected);
    EXPECT_EQ(titles, expected);
    game.expectSameAsServer();
}

TEST(LevelRush, ARefusedClaimShowsTheErrorAndLeavesTheRowClaimable) {
    Driver game(startingWith(onlyCalendar(Type::TYPE_LIMIT_GRADE), [](server::Player& player) { player.level = 5; }));
    openCentre(game);
    const Amount gold = userData().gold;
    // Set after the centre is open and just before the tap, so that it is the claim that meets the
    // refusal.
    fakeRefusal("gift/speedlevel", 3010);
    game.tap(*game.findAll("mTierClaim").at(0));
    game.wait(1);
    game.tap("doneButton");
    EXPECT_EQ(userData().gold, gold);
    // Level 5 reaches exactly one tier, so one button means that the refused claim took nothing
    // away.
    EXPECT_EQ(game.findAll("mTierClaim").size(), 1) << "the tier is still to claim";
    EXPECT_EQ(texts(game, "mTierTitle").front(), levelTitle(5));
    game.expectSameAsServer();
}

TEST(LevelRush, AfterTheEndOnlyTheCountdownChanges) {
    Driver game;
    game.server().setCalendar({{.type = Type::TYPE_LIMIT_GRADE, .name = "ACTIVITY_NAME_2", .days = 1}});
    game.editPlayer([](server::Player& player) { player.level = 5; });
    openCentre(game);
    const std::vector<std::string> titles = texts(game, "mTierTitle");
    ASSERT_EQ(game.findAll("mTierClaim").size(), 1);
    EXPECT_FALSE(game.shows(Util::getLan("ACTIVITY_FINISHED")));

    const EpochSeconds end = *use<ActivityCenterData>().getActivityDataByType(Type::TYPE_LIMIT_GRADE)->end;
    // The jump lands on the end second itself: with an end of 1000 and a clock at 400 it adds 600.
    // At 1000 the activity still runs, and the further second to 1001 finishes it.
    game.advanceClock(static_cast<double>(end - game.clock().now()));
    game.wait(1.5);
    EXPECT_FALSE(game.shows(Util::getLan("ACTIVITY_FINISHED"))) << "its last second still counts";
    game.advanceClock(1);
    game.wait(1.5);
    EXPECT_TRUE(game.shows(Util::getLan("ACTIVITY_FINISHED")));
    EXPECT_EQ(texts(game, "mTierTitle"), titles);
    EXPECT_EQ(game.findAll("mTierClaim").size(), 1) << "the claimable row keeps its button";
    EXPECT_EQ(game.findAll("mIcon").size(), 1) << "the list stays until the next one";
}

TEST(TierRow, ItsClaimButtonAndStateKeepClearOfItsFourthReward) {
    Driver game(startingWith(onlyCalendar(Type::TYPE_LIMIT_GRADE), [](server::Player& player) { player.level = 50; }));
    openCentre(game);
    // Counts the rows really compared. Without it the test would pass when no claimable tier has
    // four rewards.
    int fullRows = 0;
    for (Node* claim : game.findAll("mTierClaim")) {
        const Node& row = *claim->parent();
        // Children with tags 2 to 5 are the reward slots, so tag 5 is the fourth. A tier with
        // fewer rewards hides it and is skipped.
        const Node& fourth = *row.childByTag(5);
        if (!fourth.isVisible()) continue;
        ++fullRows;
        EXPECT_FALSE(claim->worldBox().overlaps(fourth.worldBox()));
        EXPECT_FALSE(row.childByTag(6)->worldBox().overlaps(fourth.worldBox())) << "the claimed mark";
        EXPECT_FALSE(row.childByTag(8)->worldBox().overlaps(fourth.worldBox())) << "the state";
    }
    EXPECT_GT(fullRows, 0) << "a tier of four rewards";
}

TEST(TierRow, ATierWithoutRewardsShowsItsFourSlotsEmpty) {
    Driver game;
    game.settle();
    // The test needs a level that the tables do not know. If level 1 ever became a tier, another
    // level would have to take its place.
    ASSERT_FALSE(gameData().findGift(Type::TYPE_LIMIT_GRADE, 1)) << "level 1 is no tier of the tables";
    const EpochSeconds now = use<ServerTime>().now();
    // Hands the list straight to the client, past the server, so this test does not end with the
    // comparison against the server. The window reaches a day to either side of now, which keeps
    // the activity running.
    use<ActivityCenterData>().requestInitCallback({{.type = Type::TYPE_LIMIT_GRADE,
                                                    .start = now - kSecondsPerDay,
                                                    .end = now + kSecondsPerDay,
                                                    .data = encode(LevelRushState{{{1, 0}, {5, 0}}}),
                                                    .name = "ACTIVITY_NAME_2"}});
    openCentre(game);
    const std::vector<Node*> titles = game.findAll("mTierTitle");
    ASSERT_EQ(titles.size(), 2);
    const auto rewardsOfLevel5 = static_cast<int>(gameData().findGift(Type::TYPE_LIMIT_GRADE, 5)->prop.size());
    for (Node* title : titles) {
        // Rows are told apart by title, so the check does not depend on their order.
        const int rewards = game.textOf(*title) == levelTitle(5) ? rewardsOfLevel5 : 0;
        SCOPED_TRACE(game.textOf(*title));
        for (int slot = 2; slot <= 5; ++slot) {
            // Slots fill from tag 2 upwards. With two rewards, tags 2 and 3 show and 4 and 5 do
            // not; with none, 2 < 2 already fails and all four stay hidden.
            EXPECT_EQ(title->parent()->childByTag(slot)->isVisible(), slot < 2 + rewards) << "slot " << slot;
        }
    }
}

TEST(StageRush, PassedStagesComeFirstInTheReverseOfTheirOrder) {
    Driver game;
    runOnly(game, Type::TYPE_TIMED_TURNING);
    game.relaunch();
    game.signIn();
    openCentre(game);
    std::vector<std::string> passed;
    for (const GiftConfig* tier : ActivityCenterData::getActivityCfgs(Type::TYPE_TIMED_TURNING)) {
        // For this activity a tier's value is a stage id, not an amount or a level.
        const PassConfig& stage = *gameData().findPass(tier->value);
        // Inserting at the front reverses the table's order: passed stages A, B, C become C, B, A.
        // Stages not yet passed are left out, so only the head of the list is compared below.
        if (PveData::pvePassed(stage.id))
            passed.insert(passed.begin(), Util::getLan("TIMED_TURNING_TITLE", Util::getLan(stage.name)));
    }
    ASSERT_GE(passed.size(), 3) << "the veteran has passed the first stages";
    const std::vector<std::string> titles = texts(game, "mTierTitle");
    EXPECT_EQ(std::vector(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(passed.size())), passed);
    game.expectSameAsServer();
}

TEST(StageRush, AStageWonSinceMakesItsTierClaimableAtTheNextOpening) {
    // Declared before the driver because the save's edit holds a reference to it. It looks the
    // tier up at each call, so nothing keeps a pointer into the tables.
    const auto firstTier = [] { return ActivityCenterData::getActivityCfgs(Type::TYPE_TIMED_TURNING).front()->value; };
    Driver game(startingWith(onlyCalendar(Type::TYPE_TIMED_TURNING), [&firstTier](server::Player& player) {
        // Takes the win back from the first tier's stage, which the starting player may have
        // passed already.
        findBy(player.pve_pass, &PassRecord::id, firstTier())->state = PVE_STAGE_STATE_OPEN;
    }));
    const Id stage = firstTier();
    const std::string title = Util::getLan("TIMED_TURNING_TITLE", Util::getLan(gameData().findPass(stage)->name));
    // The claimable tiers come first.
    const auto claimable = [&] {
        const std::vector<std::string> titles = texts(game, "mTierTitle");
        const auto row = std::ranges::find(titles, title);
        EXPECT_NE(row, titles.end());
        // With three buttons, rows 0 to 2 are claimable and row 3 is not. A title that is missing
        // gives the list's length as its index, which is not below the number of buttons, so the
        // answer is false.
        return static_cast<std::size_t>(row - titles.begin()) < game.findAll("mTierClaim").size();
    };
    openCentre(game);
    EXPECT_FALSE(claimable()) << "not won yet";
    game.tap("mBtnClose");
    game.settle();

    game.tap("main_helicopterButton");
    // The world map is opened first because CurrentExitFunc is evaluated at this call, and the
    // steps that follow expect to be back on that map.
    use<BattleRoutes>().EntryPveBattle(stage, STATE_TYPE_WORLD_MAP,
                                       {.pveType = BattleSceneType::battlePve, .UILayerExit = CurrentExitFunc()});
    winStageAtOnce(game, "mWorldMapLayer");
    game.tap("mWorldMapBackBtn");
    game.settle();
    openCentre(game);
    EXPECT_TRUE(claimable());
    game.expectSameAsServer();
}

/// Runs that one activity with its first tier reached and no other.
DriverOptions firstTierReached(int type) {
    // The type is captured by value, since the edit runs after this function has returned.
    return startingWith(onlyCalendar(type), [type](server::Player& player) {
        const Id first = ActivityCenterData::getActivityCfgs(type).front()->value;
        // A type without a case leaves the save as it was, so a type added to the suite below
        // needs its own case here.
        switch (type) {
            case Type::TYPE_LIMIT_GRADE: player.level = static_cast<int>(first); break;
            case Type::TYPE_TOTAL_CONSUMPTION: player.spentByDay[player.activityDay] = first; break;
            case Type::TYPE_CHARGE_FEEDBACK:
            // Both recharge activities read the same record of recharges by day.
            case Type::TYPE_TOTAL_CHARGE: player.rechargedByDay[player.activityDay] = static_cast<double>(first); break;
            case Type::TYPE_TIMED_TURNING:
                // The other tiers' stages are set back to open as well, because wins the player
                // already has would make more than one tier claimable. A stage without a record is
                // passed over.
                for (const GiftConfig* tier : ActivityCenterData::getActivityCfgs(type)) {
                    if (const PassPtr stage = findBy(player.pve_pass, &PassRecord::id, tier->value))
                        stage->state = tier->value == first ? PVE_STAGE_STATE_FINISH : PVE_STAGE_STATE_OPEN;
                }
                break;
        }
    });
}

class TierCreditedOnce : public testing::TestWithParam<std::tuple<int, Mishap>> {};

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, so the text streamed for a Mishap has to keep to them.
std::string caseName(const testing::TestParamInfo<TierCreditedOnce::ParamType>& info) {
    std::ostringstream name;
    name << "type" << std::get<int>(info.param) << "_" << std::get<Mishap>(info.param);
    return name.str();
}

TEST_P(TierCreditedOnce, WhateverBefallsTheClaimsReply) {
    const auto& [type, mishap] = GetParam();
    Driver game(firstTierReached(type));
    // A copy: a relaunch loads the tables again.
    const GiftConfig gift = *ActivityCenterData::getActivityCfgs(type).front();
    const auto counts = [&gift] {
        std::vector<Amount> owns;
        for (const PropCount& reward : gift.prop) owns.push_back(balanceOf(reward.prop_id));
        return owns;
    };
    // Worked out before the claim. Owning 50 and 3 with rewards of 10 and 2 gives 60 and 5, so a
    // lost claim (50 and 3) and a double one (70 and 7) both fail, right after the mishap and
    // again after the relaunch.
    std::vector<Amount> expected = counts();
    for (std::size_t i = 0; i < gift.prop.size(); ++i) expected[i] += gift.prop[i].num;
    openCentre(game);
    ASSERT_EQ(game.findAll("mTierClaim").size(), 1) << "only the first tier is reached";
    // The button's centre is taken beforehand, so the helper gets a point on the screen and not a
    // node that might go away.
    tapThrough(game, game.findAll("mTierClaim").at(0)->worldBox().centre(), mishap);
    game.settle();
    EXPECT_EQ(counts(), expected);
    EXPECT_FALSE(game.find("mTierClaim")) << "the tier shows claimed";
    game.expectSameAsServer();

    // Asks the server's side of the story: the reward must be neither lost nor paid again at the
    // next sign-in.
    game.relaunch();
    game.signIn();
    EXPECT_EQ(counts(), expected);
    openCentre(game);
    EXPECT_FALSE(game.find("mTierClaim"));
}

// Five types with five mishaps make 25 cases.
INSTANTIATE_TEST_SUITE_P(TierClaims, TierCreditedOnce,
                         testing::Combine(testing::Values(Type::TYPE_LIMIT_GRADE, Type::TYPE_TIMED_TURNING,
                                                          Type::TYPE_TOTAL_CONSUMPTION, Type::TYPE_CHARGE_FEEDBACK,
                                                          Type::TYPE_TOTAL_CHARGE),
                                          testing::Values(Mishap::none, Mishap::replyDelayed, Mishap::downWhenTapped,
                                                          Mishap::pastMidnight, Mishap::logout)),
                         caseName);

TEST(Spending, APaidDrawRaisesTheTotalInTheTitlesAfterReopening) {
    Driver game(startingWith(onlyCalendar(Type::TYPE_TOTAL_CONSUMPTION), [](server::Player& player) {
        player.halfPriceDraws = 0;
        player.cash = 10'000;
    }));
    const auto firstTitle = [&] { return texts(game, "mTierTitle").at(0); };
    openCentre(game);
    EXPECT_EQ(firstTitle(), Util::getLan("TOTAL_CONSUMPTION_TITLE", 100, 0, 100));
    game.tap("mBtnClose");
    game.settle();

    game.tap("main_radarButton");
    // The first draw is free and the second costs 300, so only the second may raise the total. The
    // balance is read anew in each round.
    for (const Amount price : {0, 300}) {
        const Amount before = userData().cash;
        game.tap("mRaffleMiddleBtn");
        game.untilShown("mRaffleSureBtn", 70);
        EXPECT_EQ(before - userData().cash, price);
        game.tap("mRaffleSureBtn");
    }
    game.tap("mRaffleExitBtn");
    game.settle();
    openCentre(game);
    // Only the middle argument differs from the first check. The total is shown in full, 300
    // beside a tier of 100, and is not cut off at the tier.
    EXPECT_EQ(firstTitle(), Util::getLan("TOTAL_CONSUMPTION_TITLE", 100, 300, 100));
    game.expectSameAsServer();
}

TEST(Spending, DiamondsGainedAndASpendAfterTheEndRaiseNothing) {
    // Spending runs on the account's first day alone.
    Driver game(startingWith({{.type = Type::TYPE_LIMIT_GRADE, .name = "ACTIVITY_NAME_2", .days = 14},
                              {.type = Type::TYPE_TOTAL_CONSUMPTION, .name = "ACTIVITY_NAME_5", .days = 1}},
                             [](server::Player& player) {
                                 player.level = 10;
                                 player.halfPriceDraws = 0;
                                 player.cash = 10'000;
                             }));
    const std::string nothingSpent = Util::getLan("TOTAL_CONSUMPTION_TITLE", 100, 0, 100);
    const auto firstTitle = [&] { return texts(game, "mTierTitle").at(0); };
    openCentre(game);
    selectCentreRow(game, Type::TYPE_TOTAL_CONSUMPTION);
    ASSERT_EQ(firstTitle(), nothingSpent);

    // Level rush pays diamonds at level 10.
    selectCentreRow(game, Type::TYPE_LIMIT_GRADE);
    const Amount before = userData().cash;
    // Ends because each claim takes a button away, and the wait gives the rows time to show it.
    while (game.find("mTierClaim")) {
        game.tap(*game.findAll("mTierClaim").at(0));
        game.wait(1);
    }
    // Without a real gain the unchanged title below would prove nothing.
    ASSERT_GT(userData().cash, before);
    game.tap("mBtnClose");
    game.settle();
    openCentre(game);
    selectCentreRow(game, Type::TYPE_TOTAL_CONSUMPTION);
    EXPECT_EQ(firstTitle(), nothingSpent) << "diamonds gained";
    game.expectSameAsServer();
    const EpochSeconds end = *use<ActivityCenterData>().getActivityDataByType(Type::TYPE_TOTAL_CONSUMPTION)->end;
    game.tap("mBtnClose");
    game.settle();

    // One second past the end, the first moment at which a spend no longer counts.
    game.advanceClock(static_cast<double>(end + 1 - game.clock().now()));
    game.settle();
    game.tap("main_radarButton");
    const Amount cash = userData().cash;
    // A free draw leaves the cash as it was and the loop goes on; the first paid one ends it. The
    // limit of three keeps it from running forever when no draw is charged.
    for (int draw = 0; draw < 3 && userData().cash == cash; ++draw) {
        game.tap("mRaffleMiddleBtn");
        game.untilShown("mRaffleSureBtn", 70);
        game.tap("mRaffleSureBtn");
    }
    ASSERT_LT(userData().cash, cash) << "a paid draw";
    game.tap("mRaffleExitBtn");
    game.settle();
    // Back inside the window, where the server counts again.
    game.clock().set(end - 60);
    game.relaunch();
    game.signIn();
    openCentre(game);
    selectCentreRow(game, Type::TYPE_TOTAL_CONSUMPTION);
    EXPECT_EQ(firstTitle(), nothingSpent) << "a spend one second after the end";
}

TEST(RechargeTiers, TiersUpToTheServersTotalClaimAndTheOthersAreNotReached) {
    Driver game(startingWith({{.type = Type::TYPE_CHARGE_FEEDBACK, .name = "ACTIVITY_NAME_6", .days = 14},
                              {.type = Type::TYPE_TOTAL_CHARGE, .name = "ACTIVITY_NAME_28", .days = 14}},
                             [](server::Player& player) { player.rechargedByDay[player.activityDay] = 100; }));
    openCentre(game);
    struct Case {
        int type;
        std::size_t reached;   // Of six tiers: 6, 30, 98 ... and 30, 100, 300 ...
        bool claimedGoesLast;  // Else it stays where it was.
    };
    const std::string notReached = Util::getLan("CHARGE_FEEDBACK_CANNOT_FETCH");
    // A total of 100 covers 6, 30 and 98 in the first activity, and 30 and 100 in the second,
    // where the tier equal to the total counts as reached. That leaves three and four of the six
    // rows with the text for tiers not reached.
    for (const Case& activity : {Case{Type::TYPE_CHARGE_FEEDBACK, 3, false}, Case{Type::TYPE_TOTAL_CHARGE, 2, true}}) {
        SCOPED_TRACE(activity.type);
        selectCentreRow(game, activity.type);
        EXPECT_EQ(game.findAll("mTierClaim").size(), activity.reached);
        EXPECT_EQ(texts(game, "mTierState"), std::vector(6 - activity.reached, notReached));
        // Read inside the loop, so the gold from the first activity's claim does not pass for the
        // second's.
        const Amount before = userData().gold;
        game.tap(*game.findAll("mTierClaim").at(0));
        game.wait(1);
        EXPECT_GT(userData().gold, before) << "each first tier pays gold";
        const std::vector<std::string> states = texts(game, "mTierState");
        // A claimed tier shows a state in place of its button. Where it keeps its place in the
        // first row, its text comes before the unreached ones; where it moves to the end, it comes
        // after them.
        EXPECT_EQ(activity.claimedGoesLast ? states.back() : states.front(), Util::getLan("SIL_GOT"));
        game.expectSameAsServer();
    }
}

}  // namespace
}  // namespace velmora
