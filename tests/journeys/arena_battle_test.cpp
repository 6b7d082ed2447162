/*
 * Drives arena and plunder fights through the game's own screens and checks what follows each
 * outcome: the settlement, the report to the server, the rewards taken in and the way out. Some
 * fights are run by the engine to their end, while others are cut short by posting the
 * notification of a win or of a time-out, so those cases do not depend on who would have won.
 * Replays go through the battle route with a stored log and must neither report nor touch stage
 * data. The plunder case swaps the route back for a recorder, since there the result travels as a
 * parameter of the next screen.
 */
#include "battle_support.h"
#include "core/colors.h"
#include "core/routes/plunder.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/task_data.h"
#include "host/layout/layout.h"
#include "modules/battle/arena_settlement.h"
#include "modules/battle/battle_context.h"
#include "rules/constants.h"
#include "rules/error_codes.h"
#include "server/local_server.h"
#include "server/player.h"
#include "server/save/store.h"

namespace velmora {
namespace {

/// The engine's record of who fell when, which differs for any two fights that differ.
std::string deathsOfTheFight(Driver& game) {
    // Empty until the record arrives, which tells no record yet from a record that is an empty
    // string.
    std::optional<std::string> deaths;
    // The handler below writes to deaths by reference. This local is declared after deaths and so
    // is destroyed before it.
    const Lifetime listening;
    use<NotificationCenter>().addObserver(listening, NotifycationBattlePvpDeadTime,
                                          [&deaths](const std::string& record) { deaths = record; });
    // The record is caught only while this function listens, so callers must call it before the
    // fight ends, not once the settlement shows.
    game.until([&] { return deaths.has_value(); }, "the end of the fight", 120);
    return *deaths;
}

// Plays the log against "Rival" of level 12, with the current screen's exit as the way back, and
// returns once the fight is up. The result is handed in by the caller, not worked out from the
// log.
void replay(Driver& game, const std::string& log, bool won) {
    use<BattleRoutes>().EntryPvpBattleReplay(log, {won, "Rival", 12, CurrentExitFunc()});
    awaitFight(game);
}

TEST(ArenaBattle, ALoneRewardOfTheSettlementMovesToTheMiddle) {
    for (const std::size_t rewards : {1u, 2u}) {
        Driver game;
        // The settlement reads its rewards from this context, so filling it and entering the layer
        // spares the test a fight.
        use<PvpBattleContext>().PvpCombatData.items.assign(
            rewards, RewardItem{.prop_id = CurrencyTypeConstants::GOLD, .num = 5});
        CombatPvpSettleLayerEnter();
        game.settle();
        const Node& first = game.node("mTrophyBg1");
        // Measures from the middle of the parent: a lone reward stands at 0, while the first of
        // two stands 100 to the left of it.
        EXPECT_EQ(first.position().x - first.parent()->size().width / 2, rewards == 1 ? 0 : -100) << rewards;
        EXPECT_EQ(game.find("mTrophyBg2") != nullptr, rewards == 2);
        for (const auto& [outlet, color] : std::initializer_list<std::pair<std::string_view, Color>>{
                 {"mConstStringCTC", COLOR_WHITE},
                 {"mBattlePvpWinDes", COLOR_CYAN},
                 {"mBattlePvpWinNum", COLOR_CYAN},
                 {"mCombatPvpSettleDescBooty", COLOR_WHITE},
             }) {
            EXPECT_EQ(game.node(outlet).color(), color) << outlet;
        }
    }
}

TEST(ArenaBattle, AWonFightIsPaidAndItsStoredLogReplaysBlowForBlow) {
    Driver game;
    // Taken before the fight, so that the growth afterwards can be compared with the figure on the
    // settlement.
    const Amount coins = userData().garnet;
    const OpponentRecord opponent = startArenaFight(game);
    game.tap("mBattleAutoFightBtn");
    game.expect(Util::getLan("PVP_ONLY_AUTO"));
    const std::string deaths = deathsOfTheFight(game);
    game.untilShown("mCombatPvpSettleLayer");
    EXPECT_EQ(game.textOf("mTropLabel1"), std::to_string(userData().garnet - coins));
    tapBeside(game);
    expectBattleGone(game);
    game.expectSameAsServer();

    // Read under the opponent's uid, although the player was the attacker: the fight is found in
    // the defender's logs too.
    const std::string log = game.server().arenaLogsOf(opponent.uid).at(0).log;
    const Json fields = Json::parse(log);
    // The two sides write the same field differently, a number in MHOS and text in EHOS. A reader
    // of the log has to cope with both.
    EXPECT_EQ(fields["MHOS"]["HBIF"].items().at(0)["HRID"].kind(), Json::Kind::integer);
    EXPECT_EQ(fields["EHOS"]["HBIF"].items().at(0)["HRID"].kind(), Json::Kind::text);
    auto& stageData = use<StageBattleContext>().BattleInitRequestData;
    // Leftovers of a stage are planted, an energy of 7 and one prop, so that the checks after the
    // replay show they were cleared and not merely empty from the start.
    stageData.energy = 7;
    stageData.prop.resize(1);
    replay(game, log, true);
    EXPECT_EQ(stageData.energy, 0) << "no stage belongs to a replay";
    EXPECT_TRUE(stageData.prop.empty());
    EXPECT_EQ(game.textOf("mPvpAttackerName"), userData().name);
    // The replay runs sped up while the first fight did not, and the deaths must still come out
    // the same.
    game.tap("mBattleSpeedUpBtn");
    EXPECT_EQ(deathsOfTheFight(game), deaths);
    game.untilShown("mVictory");
    game.wait(3);
    expectBattleGone(game);

    // The defender sees the same fight from the other side, and the stored result whatever the engine says.
    userData().uid = opponent.uid;
    // With the uid now the defender's, the same log is handed over as lost. The win posted below
    // contradicts it, and the failure panel must show all the same.
    replay(game, log, false);
    EXPECT_EQ(game.textOf("mPvpAttackerName"), "Rival");
    post(NotifycationBattleWin, 0);
    game.untilShown("mFailed", 1);
    // The one request is the real fight's report; the two replays add none.
    EXPECT_EQ(game.requests("arena/battle").size(), 1U);
}

TEST(ArenaBattle, ALogThatCannotBeReplayedChangesNothing) {
    Driver game;
    // Empty text, an object without sides, text that is no JSON, and an object whose EHOS side has
    // no heroes.
    for (const char* log : {"", "{}", "not json", R"({"MHOS":{"HBIF":[{"HRID":1001}]},"EHOS":{},"BRST":"v1:1"})"}) {
        EXPECT_FALSE(use<BattleRoutes>().EntryPvpBattleReplay(log, {.UILayerExit = CurrentExitFunc()}));
        game.settle();
        game.expect(Util::getLan("Video_Can_Not_Play"));
        EXPECT_TRUE(game.canTap("main_helicopterButton"));
    }
}

TEST(ArenaBattle, LeavingIsALossWithAnEmptyLogAndAConsolation) {
    Driver game;
    const Amount coins = userData().garnet;
    startArenaFight(game);
    retreat(game);
    EXPECT_EQ(sentField(game, "arena/battle", "win"), "0");
    EXPECT_EQ(sentField(game, "arena/battle", "log"), "");
    EXPECT_EQ(game.textOf("mConsolationCount"), std::to_string(userData().garnet - coins));
    game.wait(4);
    game.tap("mPvpFailedClose");
    expectBattleGone(game);
    game.expectSameAsServer();
}

TEST(ArenaBattle, ALossWhoseRewardIsDamagedCountsTheFightOnceWhenItIsAskedForAgain) {
    Driver game;
    startArenaFight(game);
    const TaskList quests = use<TaskData>().getUserTasksByQType(TASK_TYPE_PVP_BATTLE);
    ASSERT_FALSE(quests.empty());
    // The pointer shares the game's own quest, so the later reads of num see what the game has
    // counted.
    const TaskInfoPtr quest = quests.front();
    // An unfinished quest with a far goal still has room to count, so one more fight shows as
    // exactly one step.
    quest->bDone = false;
    quest->numMax = 100;
    const auto before = quest->num;
    fakeReply("arena/battle", okReply(Json::parse(R"({"items":[{"prop_id":999999,"num":1}]})")));
    retreat(game);
    game.wait(1);
    EXPECT_EQ(quest->num, before) << "nothing of the damaged reply is taken in";
    game.tapAt({480, 320});
    game.wait(6);
    EXPECT_EQ(quest->num, before + 1);
}

TEST(ArenaBattle, AReportWaitsForTheLine) {
    Driver game;
    startArenaFight(game);
    holdLine(game, 6);
    post(NotifycationBattleWin, 0);
    // The tap comes after 3.5 seconds and the check after 4, both within the 6 for which the line
    // is held.
    game.wait(3.5);
    game.quickTap({20, 300});
    game.wait(0.5);
    EXPECT_TRUE(game.find("mVictory")) << "a win is not left while its report waits";
    game.untilShown("mCombatPvpSettleLayer");
    // The win was posted and not fought out by the engine, and its report carries an empty object
    // as the log.
    EXPECT_EQ(sentField(game, "arena/battle", "log"), "{}");
    tapBeside(game);

    game.advanceClock(60);
    startArenaFight(game);
    holdLine(game, 6);
    post(NotifycationBattlePvpTimeOutLost);
    // Still within the 6 seconds of the held line: unlike the win above, a loss by time-out is
    // left before its report goes through.
    game.wait(5);
    expectBattleGone(game);
    // The arena that the fight leads back to asks for its data first, and the report follows once that is answered.
    game.until([&] { return game.requests("arena/battle").size() >= 2; }, "the second report", 20);
    // Leaves time for a surplus report to show up before the count is checked.
    game.wait(2);
    EXPECT_EQ(game.requests("arena/battle").size(), 2U);
    game.expectSameAsServer();
}

TEST(ArenaBattle, ARefusedWinIsLeftAndADiscountNeedsNoItems) {
    Driver game;
    fakeRefusal("arena/battle", static_cast<int>(ErrorCode::noSuchFight));
    startArenaFight(game);
    post(NotifycationBattleWin, 0);
    dismissPopup(game);
    tapBeside(game);
    expectBattleGone(game);

    // The data has a discount but no items field at all, which must not stop the discount from
    // being taken in.
    fakeReply("arena/battle", {HttpResponse::kOk, R"({"ret":0,"data":{"recruit_discount":2}})"});
    game.advanceClock(60);
    startArenaFight(game);
    post(NotifycationBattleWin, 0);
    game.untilText(Util::getLan("RECRUIT_DISCOUNT_REWARD"));
    EXPECT_EQ(userData().discountTimes, 2);
}

// Reached through use by both the route's handler, which captures nothing, and the check at the
// end of the test.
struct DungeonVisits {
    std::vector<bool> wins;
};

TEST(PlunderBattle, IsFoughtByHandAndLeftExactlyOnceWithItsResult) {
    Driver game;
    use<PlunderRoutes>().PlunderLayer.enter = [](const PlunderParam& param) {
        use<DungeonVisits>().wins.push_back(param.fight.value().won);
    };
    startPlunderFight(game, 0.8);
    EXPECT_FALSE(game.find("mBattlePvpLayerTopBar"));
    EXPECT_GT(castSkillsUntil(game, "mVictory"), 0);
    game.wait(2.1);
    // Three taps in a row on the win panel try to leave more than once; the list of visits checked
    // below would then hold more than one entry for this fight.
    for (int tap = 0; tap < 3; ++tap) game.quickTap({20, 300});
    game.wait(2);
    expectBattleGone(game);

    startPlunderFight(game, 1);
    game.tap("mBattleAutoFightBtn");
    post(NotifycationBattlePvpTimeOutLost);
    game.untilShown("mAdviceCard1", 2);
    // A stage's cards, but their "Tap to go" stands higher.
    const float stageHint = loadLayout("ccb/BattleFailedAdvice.ccbi").get("mAdviceGo1").position().y;
    // The expected height is read from the stage's layout, so a change there moves this
    // expectation with it; only the 8 on top is fixed here.
    EXPECT_EQ(game.node("mAdviceGo1").position().y, stageHint + 8);
    game.wait(2);
    tapBeside(game);
    EXPECT_EQ(use<DungeonVisits>().wins, (std::vector{true, false}));
    EXPECT_TRUE(game.requests("arena/battle").empty());

    startPlunderFight(game, 1);
    // This fight's button has not been touched. The frame it shows follows the tap on the button
    // in the fight before.
    EXPECT_EQ(game.node("mBattleAutoFightBtn").as<Button>().frameName(), "sharing_open1.png");
}

}  // namespace
}  // namespace velmora
