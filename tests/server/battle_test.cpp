/*
 * Follows stage fights from opening to settlement, and arena fights from their report to the logs
 * and announcements. A stage is opened with PveInitRequest and settled with a PveFinishRequest,
 * whose pvekey is a digest of the opened fight's monsters and drops and a secret. BattleTest wins
 * the tutorial stage in its constructor, so its tests start with kFirstStage open. Between opening
 * and reporting, the tests alter the report, the clock or the player to see what the server still
 * accepts.
 */
#include "rules/api/battle.h"

#include <set>

#include "base/crypto.h"
#include "rules/api/arena.h"
#include "rules/api/campaign.h"
#include "rules/api/rank.h"
#include "rules/battle_contract.h"
#include "rules/campaign.h"
#include "server/save/store.h"
#include "server_fixture.h"

namespace velmora::server {
namespace {

constexpr Id kFirstStage = 100102;

class BattleTest : public ServerTest {
protected:
    // The member is filled by sending requests, which works because the ServerTest base, with its
    // client and settings, is constructed before it.
    BattleTest() : tutorial(win(kTutorialStageId)) {}

    // Opens the stage and returns the report that would win it with three stars, without sending
    // it. The fight stays open meanwhile, so a caller can change the report, hold it back or drop
    // it.
    PveFinishRequest open(Id stageId) {
        const auto fight = client.send(PveInitRequest{stageId});
        return {.star = 3, .pvekey = stageDigest(fight.monster, fight.prop, settings.text("pve_secret"))};
    }
    CombatResult win(Id stageId) { return client.send(open(stageId)); }

    const CombatResult tutorial;
};

TEST(StageDigest, JoinsTheFirstWaveTheDropsAndTheSecret) {
    // Monster ids 7 and 12 give "712", and the second wave's 99 is left out. Each drop is its
    // three numbers run together, so 1, 200000 and 35 become "120000035". The secret comes last.
    EXPECT_EQ(stageDigest({{{7}, {12}}, {{99}}}, {{1, 200000, 35}, {2, 400001, 1}}, "secret"), md5Hex("712"
                                                                                                      "120000035"
                                                                                                      "24000011"
                                                                                                      "secret"));
    EXPECT_EQ(stageDigest({}, {}, "secret"), md5Hex("secret"));
}

// It has no settlement, where the client would credit anything.
TEST_F(BattleTest, TheFirstBattlePaysNothing) {
    EXPECT_TRUE(tutorial.prop_info.empty());
    EXPECT_EQ(tutorial.user_info.add_exp + tutorial.hero_exp, 0);
    EXPECT_EQ(tutorial.pve_pass.at(0).id, kFirstStage);
}

TEST_F(BattleTest, OnlyAnHonestReportOfTheOpenFightPaysAndOnlyOnce) {
    expectRefused(PveFinishRequest{.pvekey = "0"}, ErrorCode::noSuchFight);
    const Player before = saved();
    PveFinishRequest report = open(kFirstStage);
    // Opening a stage costs nothing yet; the energy is taken when the win is settled, as the sum
    // further down shows.
    EXPECT_EQ(saved().energy, before.energy);

    // A wrong, empty or shortened key is refused, and so is an impossible star or survivor count
    // under the right key. None of these refusals closes the fight, since the honest report below
    // is still paid.
    expectRefused(PveFinishRequest{.star = 3, .pvekey = md5Hex("forged")}, ErrorCode::noSuchFight);
    expectRefused(PveFinishRequest{.star = 3, .pvekey = ""}, ErrorCode::noSuchFight);
    expectRefused(PveFinishRequest{.star = 3, .pvekey = report.pvekey.substr(0, 4)}, ErrorCode::noSuchFight);
    expectRefused(PveFinishRequest{.star = 4, .pvekey = report.pvekey}, ErrorCode::badRequest);
    expectRefused(PveFinishRequest{.survivor = 99, .pvekey = report.pvekey}, ErrorCode::badRequest);
    expectRefused(PveDefeatRequest{500}, ErrorCode::noSuchFight);

    const PassConfig& stage = tables->requirePass(kFirstStage);
    report.survivor = 1;
    const CombatResult result = client.send(report);
    EXPECT_EQ(saved().gold, before.gold + stage.gold + stage.survivor_gold);
    // A win may also raise the level, which grants energy. Multiplying by levelup keeps the sum
    // right whether or not that happened.
    EXPECT_EQ(saved().energy, before.energy - stage.energy + result.user_info.levelup * levelUpEnergy(1));
    ASSERT_EQ(result.pve_pass.size(), 1U);
    EXPECT_EQ(result.pve_pass[0].id, kFirstStage + 1);
    expectRefused(report, ErrorCode::noSuchFight);
}

TEST_F(BattleTest, AStageMustBeOpenUnclearedAndAffordable) {
    expectRefused(PveInitRequest{1}, ErrorCode::stageLocked);
    expectRefused(PveInitRequest{kFirstStage + 1}, ErrorCode::stageLocked);
    expectRefused(PveInitRequest{limitedStageOf(kFirstCityId)}, ErrorCode::stageLocked);
    expectRefused(PveInitRequest{kTutorialStageId}, ErrorCode::stageCleared);
    edit([](Player& player) { player.energy = 1; });
    expectRefused(PveInitRequest{kFirstStage}, ErrorCode::notEnoughEnergy);
}

TEST_F(BattleTest, AnEliteStageIsWonThreeTimesADay) {
    server->makeVeteran(kDevice);
    const Id elite = tables->passesOf(kFirstCityId, kEliteStages).front()->id;
    for (int i = 0; i < kEliteFightsPerDay; ++i) win(elite);
    expectRefused(PveInitRequest{elite}, ErrorCode::dailyLimit);
    clock.advance(kSecondsPerDay);
    win(elite);
}

TEST_F(BattleTest, LeavingAFightRerollsNothingButWinningDoes) {
    server->makeVeteran(kDevice);
    // The key is a digest of the monsters and drops, so equal keys stand for the same draw.
    const std::string promised = open(kFirstStage).pvekey;
    const Id other = tables->passesOf(kFirstCityId, kEliteStages).front()->id;
    std::set<std::string> afterWins;
    for (int i = 0; i < 5; ++i) {
        open(other);
        EXPECT_EQ(open(kFirstStage).pvekey, promised);
    }
    for (int i = 0; i < 5; ++i) {
        win(kFirstStage);
        afterWins.insert(open(kFirstStage).pvekey);
    }
    // Two draws may happen to be alike, so five wins need only give more than one distinct key.
    EXPECT_GT(afterWins.size(), 1U);
}

TEST_F(BattleTest, TheScoreBattleTakesNoAbsurdScoreAndAWinWaitsLikeALoss) {
    server->makeVeteran(kDevice);
    // The score battle is not open at all times; raid.time is the wait until it is.
    clock.advance(client.send(DailyPassRequest{}).raid.time);
    const PveFinishRequest report = open(kScoreStageId);
    // The refused score leaves the fight open, which the winning report on the next line relies
    // on.
    expectRefused(PveDefeatRequest{Amount{1} << 62}, ErrorCode::badRequest);
    client.send(report);
    expectRefused(PveInitRequest{kScoreStageId}, ErrorCode::fightTooSoon);
}

TEST_F(BattleTest, AFightHeldOpenAcrossSweepsIsNoFourthEliteWin) {
    server->makeVeteran(kDevice);
    const Id elite = tables->passesOf(kFirstCityId, kEliteStages).front()->id;
    win(elite);
    const PveFinishRequest held = open(elite);
    // One win and the sweeps together use up the day's elite fights. The report held back since
    // before the sweeps would be one win too many, so it no longer finds its fight.
    client.send(SweepRequest{elite, kEliteFightsPerDay - 1});
    expectRefused(held, ErrorCode::noSuchFight);
}

TEST_F(BattleTest, ACitysLastWinOpensTheNextCityAndALimitedStageForADay) {
    edit([](Player& player) {
        player.level = 30;
        player.energy = 500;
        player.cash = 1000;
    });
    // Overwritten by each win, so after the loop it holds the reply to the city's last stage, the
    // one that opens the next city and the limited stage. The tutorial is skipped because a
    // cleared normal stage cannot be opened again.
    CombatResult result;
    for (const PassConfig* stage : tables->passesOf(kFirstCityId, kNormalStages)) {
        if (stage->id != kTutorialStageId) result = win(stage->id);
    }
    EXPECT_EQ(result.new_scene.value().id, kFirstCityId + 1);
    const Id limited = result.new_limit_pve.value().id;

    // The limited stage's day runs from its opening and not from a win in it: after 100 seconds
    // and a win, a day less 100 seconds remains.
    clock.advance(100);
    const Amount diamonds = saved().cash;
    result = win(limited);
    EXPECT_EQ(result.cost_cash, 40);
    EXPECT_EQ(saved().cash, diamonds - 40);
    EXPECT_EQ(result.new_limit_pve.value().n, 1);
    EXPECT_EQ(result.new_limit_pve.value().time, kSecondsPerDay - 100);
    clock.advance(kSecondsPerDay);
    expectRefused(PveInitRequest{limited}, ErrorCode::stageLocked);
}

TEST_F(BattleTest, AnArenaFightIsReportedOnceAndLoggedForBothPlayers) {
    server->makeVeteran(kDevice);
    const ArenaInfo arena = client.send(ArenaInfoRequest{});
    const ArenaBattleRequest report{.fuid = arena.list.at(0).uid, .log = "{}", .win = true};
    expectRefused(report, ErrorCode::noSuchFight);
    client.send(ArenaReadyRequest{});
    // The fight is ready by now, but the player is not among the opponents offered. The refusal
    // leaves the fight open for the real report.
    expectRefused(ArenaBattleRequest{.fuid = uid, .win = true}, ErrorCode::noSuchFight);

    const auto reward = client.send(report);
    EXPECT_EQ(saved().arena.score, arena.score + reward.score.value());
    expectRefused(report, ErrorCode::noSuchFight);
    for (const Id player : {uid, report.fuid}) {
        const std::vector<ArenaLog> logs = server->arenaLogsOf(player);
        ASSERT_EQ(logs.size(), 1U);
        EXPECT_EQ(logs[0].attacker, uid);
        EXPECT_TRUE(logs[0].attackerWon);
    }
}

TEST_F(BattleTest, ARiseNearTheTopOfTheArenaIsAnnounced) {
    server->makeVeteran(kDevice);
    const std::vector<RankEntry> board = client.send(ArenaRankRequest{}).list;
    const auto link = listen();
    // Puts the player one point below the rival and then wins a fight against whichever opponent
    // is offered first, so that the points won carry the player up to the rival's place or past
    // it. The link was opened beforehand, because the announcement is read from it right after the
    // win.
    const auto overtake = [&](const RankEntry& rival) {
        edit([&](Player& player) { player.arena.score = static_cast<Amount>(rival.value) - 1; });
        clock.advance(kSecondsPerMinute);
        const Id opponent = client.send(ArenaInfoRequest{}).list.at(0).uid;
        client.send(ArenaReadyRequest{});
        client.send(ArenaBattleRequest{.fuid = opponent, .win = true});
        return link->receive().value();
    };

    EXPECT_EQ(overtake(board.at(5)).p, TCP_EVENT_ANC_PVPRANK);
    const BroadcastFrame crowned = overtake(board.front());
    EXPECT_EQ(crowned.name1, saved().name);
    // The second name is that of the player who held first place when the board was read, before
    // any of these fights.
    EXPECT_EQ(crowned.name2, board.front().name);
}

}  // namespace
}  // namespace velmora::server
