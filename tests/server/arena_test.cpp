/*
 * Checks the arena through its requests: who is offered as an opponent, how fights are spaced,
 * counted and bought, what both sides find in their logs, and what the day change pays. The tests
 * move the clock by hand, so waits, timestamps and weekdays come out as exact values. ArenaLogTest
 * signs in further accounts that attack the fixture's player, while the tests outside it work with
 * that one player.
 */
#include "rules/api/arena.h"

#include "rules/api/battle.h"
#include "rules/api/rank.h"
#include "rules/api/session.h"
#include "rules/arena.h"
#include "rules/squads.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

TEST_F(ServerTest, TheArenaOffersThreeNeighboursWithTheirSquads) {
    expectRefused(ArenaInfoRequest{}, ErrorCode::levelTooLow);
    // Reading the board is open to a player below the arena's level, who just has no rank on it.
    EXPECT_FALSE(client.send(ArenaRankRequest{}).rank.rank);
    edit([](Player& player) { player.level = 10; });

    const ArenaInfo info = client.send(ArenaInfoRequest{});
    const RankBoard board = client.send(ArenaRankRequest{});
    // Ranks count from 1 and the list from 0, so rank 1 is list.at(0).
    EXPECT_EQ(board.list.at(info.rank - 1).uid, uid);
    ASSERT_EQ(info.list.size(), 3U);
    for (const OpponentRecord& opponent : info.list) {
        EXPECT_NE(opponent.uid, uid);
        EXPECT_EQ(board.list.at(opponent.rank - 1).uid, opponent.uid);
        EXPECT_LE(std::abs(opponent.rank - info.rank), 5);
        EXPECT_EQ(client.send(ArenaTeamRequest{opponent.uid}).at(0).hero->hero_id, opponent.captain);
    }
    // Asking again must give the same three opponents, byte for byte; it takes a refresh request
    // to draw others.
    EXPECT_EQ(encode(client.send(ArenaInfoRequest{})), encode(info));
    EXPECT_NE(encode(client.send(ArenaRefreshRequest{})), encode(info.list));
    expectRefused(ArenaTeamRequest{5}, ErrorCode::noSuchPlayer);
}

TEST_F(VeteranTest, ArenaFightsAreSpacedCountedAndBought) {
    // Every pass uses up one fight and then tries another one second before the gap ends. While
    // fights remain, the wait is the reason for the refusal. On the last pass left is 1, the fight
    // just started was the final one, and the missing fight is reported ahead of the wait.
    for (int left = kArenaFightsPerDay; left > 0; --left) {
        EXPECT_EQ(client.send(ArenaInfoRequest{}).count, left);
        client.send(ArenaReadyRequest{});
        clock.advance(kArenaFightGapSeconds - 1);
        EXPECT_EQ(client.send(ArenaInfoRequest{}).ntime, 1);
        expectRefused(ArenaReadyRequest{}, left > 1 ? ErrorCode::fightTooSoon : ErrorCode::noFightsLeft);
        clock.advance(1);
    }
    const Amount diamonds = saved().cash;
    for (int i = 0; i < kArenaPurchasesPerDay; ++i) client.send(BuyArenaFightRequest{});
    EXPECT_EQ(saved().cash, diamonds - 100);
    expectRefused(BuyArenaFightRequest{}, ErrorCode::dailyLimit);
    // A bought fight can start at once, because the loop's last step already completed the gap.
    client.send(ArenaReadyRequest{});

    clock.advance(kSecondsPerDay);
    EXPECT_EQ(client.send(ArenaInfoRequest{}).count, kArenaFightsPerDay);
    // The new day has cleared the purchases, so the refusals below come from the VIP level and
    // then from being one diamond short, not from the daily limit.
    edit([](Player& player) { player.vip = 2; });
    expectRefused(BuyArenaFightRequest{}, ErrorCode::vipTooLow);
    edit([](Player& player) {
        player.vip = kArenaPurchaseVip;
        player.cash = kArenaFightDiamonds - 1;
    });
    expectRefused(BuyArenaFightRequest{}, ErrorCode::notEnoughDiamonds);
}

TEST_F(VeteranTest, ThePowerBoardGoesByTheSquadAndNotByWhatIsReported) {
    client.send(UserPowerRequest{1e12, 1e12});
    PlayerRecord record = client.send(UserInfoRequest{});
    const auto more = client.send(UserInfoMoreRequest{});
    // The squad's value is computed from one record, but position and prop arrive in a second
    // reply, so they are copied in first.
    record.position = more.position;
    record.prop = more.prop;

    const RankBoard board = client.send(PowerRankRequest{});
    EXPECT_NEAR(board.rank.value, squadFightValue(*tables, record, kCampaignSquad), 1);
    EXPECT_EQ(board.list.at(board.rank.rank.value() - 1).uid, uid);
    EXPECT_TRUE(std::ranges::is_sorted(board.list, std::greater(), &RankEntry::value));
}

/// A second account, which attacks the veteran.
struct Rival {
    WireClient client;
    Id uid = 0;
};

class ArenaLogTest : public VeteranTest {
protected:
    // Signs in a new account and takes it into the arena. The level is raised before the info
    // request, which is refused to players below the arena's level.
    Rival rival() {
        Rival rival{newClient()};
        rival.client.signIn("rival-device-" + std::to_string(++_rivals));
        rival.uid = rival.client.send(UserInfoRequest{}).uid;
        server->editPlayer(rival.uid, [](Player& player) { player.level = 20; });
        rival.client.send(ArenaInfoRequest{});
        return rival;
    }

    // Plays one whole fight against the fixture's player. The opponent list is overwritten so that
    // uid is a permitted target, and the number of bought fights is raised so that a long series
    // does not run out. The clock moves past the gap at the end, which lets the same rival attack
    // again at once and gives its fights different times.
    void attack(Rival& rival, bool win, const std::string& log) {
        server->editPlayer(rival.uid, [this](Player& player) {
            player.arena.opponents = {uid};
            player.limit.arena_buy_num = kArenaFightsPerDay * 10;
        });
        rival.client.send(ArenaReadyRequest{});
        rival.client.send(ArenaBattleRequest{.fuid = uid, .log = log, .win = win});
        clock.advance(kArenaFightGapSeconds);
    }

private:
    // Raised before use, so the devices are rival-device-1, rival-device-2 and so on, and each
    // rival gets its own account.
    int _rivals = 0;
};

TEST_F(ArenaLogTest, BothSidesSeeEachFightAndABeatenDefenderLosesTheWinnersPoints) {
    Rival b = rival();
    const Amount score = saved().arena.score;
    attack(b, true, R"({"BRST":"v1:5"})");
    attack(b, false, "{}");

    const std::vector<ArenaLogRecord> mine = client.send(ArenaLogRequest{});
    ASSERT_EQ(mine.size(), 2U);
    // The log runs from newest to oldest: the second attack, which failed, is at 0 and the first,
    // which succeeded, at 1. The params describe the other side, here the attacker's name and
    // level.
    EXPECT_EQ(mine[0].type, ArenaLogRecord::defenceHeld);
    EXPECT_EQ(mine[0].params.log, "") << "a fight stored as {} cannot be replayed";
    EXPECT_EQ(mine[1].type, ArenaLogRecord::defenceLost);
    EXPECT_EQ(mine[1].params.name, b.client.send(UserInfoRequest{}).name);
    EXPECT_EQ(mine[1].params.level, 20);
    EXPECT_EQ(saved().arena.score, score - mine[1].params.score);
    EXPECT_GT(mine[1].params.score, 0);

    const std::vector<ArenaLogRecord> theirs = b.client.send(ArenaLogRequest{});
    EXPECT_EQ(theirs[0].type, ArenaLogRecord::attackLost);
    EXPECT_EQ(theirs[1].type, ArenaLogRecord::attackWon);
    EXPECT_EQ(theirs[1].params.score, mine[1].params.score);
    EXPECT_EQ(theirs[1].ct, kMorning);
    EXPECT_EQ(theirs[0].ct, kMorning + kArenaFightGapSeconds);

    // The entry carries the fight's number as text, not the recording itself, which is fetched
    // with a replay request.
    const Id fight = std::stoll(mine[1].params.log);
    EXPECT_EQ(client.send(ArenaReplayRequest{fight}).log, R"({"BRST":"v1:5"})");
    EXPECT_EQ(b.client.send(ArenaReplayRequest{fight}).log, R"({"BRST":"v1:5"})");
    WireClient c = newClient();
    c.signIn("onlooker-device");
    expectRefused(ArenaReplayRequest{fight + 5}, ErrorCode::noSuchFightLog);
    EXPECT_ANY_THROW(c.send(ArenaReplayRequest{fight})) << "only those who fought may watch";
}

TEST_F(ArenaLogTest, ADefenceNeverTakesTheScoreBelowZeroAndTheLogHoldsFifty) {
    Rival b = rival();
    edit([](Player& player) { player.arena.score = 1; });
    attack(b, true, "{}");
    EXPECT_EQ(saved().arena.score, 0);

    // Only an attacker's latest are kept, so it takes three.
    Rival c = rival();
    Rival d = rival();
    // Twenty rounds of three attackers make 60 fights, 61 with the one above, so the defender's
    // log has to be cut to its maximum.
    for (int fight = 0; fight < 20; ++fight) {
        for (Rival* attacker : {&b, &c, &d}) attack(*attacker, fight % 2 == 0, "{}");
    }
    EXPECT_EQ(client.send(ArenaLogRequest{}).size(), static_cast<std::size_t>(ArenaLogRequest::kMaxRecords));
}

TEST_F(VeteranTest, TheRankHeldAtTheDayChangeIsPaidOnceAndOnSundaysMore) {
    const int rank = client.send(ArenaInfoRequest{}).rank;
    const ArenaRewardBand& band = *arenaRewardOf(rank);
    // Returns the garnet and gold gained over a wait. The request between the clock and the second
    // read gives the server its occasion to act on the new day.
    const auto paidAfter = [&](EpochSeconds wait) {
        const Player before = saved();
        clock.advance(wait);
        client.send(UserInfoRequest{});
        const Player after = saved();
        return std::pair{after.garnet - before.garnet, after.gold - before.gold};
    };
    // The first day is a Friday, the third a Sunday.
    EXPECT_EQ(paidAfter(kSecondsPerDay), std::pair(band.v1, band.v2));
    EXPECT_EQ(paidAfter(kSecondsPerHour), std::pair(Amount{0}, Amount{0}));
    EXPECT_EQ(paidAfter(kSecondsPerDay), std::pair(band.v1, band.v2));
    // This wait runs from Sunday into Monday. The extra v3 therefore comes with the day change
    // that ends Sunday, while the one before it, from Saturday into Sunday, paid the plain
    // amounts.
    EXPECT_EQ(paidAfter(kSecondsPerDay), std::pair(band.v1 + band.v3, band.v2));
    EXPECT_EQ(paidAfter(3 * kSecondsPerDay), std::pair(band.v1, band.v2)) << "one reward, however many days";
}

TEST_F(ServerTest, NoRankNoReward) {
    const Player before = saved();
    clock.advance(kSecondsPerDay);
    client.send(UserInfoRequest{});
    EXPECT_EQ(saved().garnet, before.garnet);
}

}  // namespace
}  // namespace velmora::server
