#include "rules/api/arena.h"

#include "rules/api/rank.h"
#include "rules/api/session.h"
#include "rules/arena.h"
#include "rules/squads.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

TEST_F(ServerTest, TheArenaOffersThreeNeighboursWithTheirSquads) {
    expectRefused(ArenaInfoRequest{}, ErrorCode::levelTooLow);
    EXPECT_FALSE(client.send(ArenaRankRequest{}).rank.rank);
    edit([](Player& player) { player.level = 10; });

    const ArenaInfo info = client.send(ArenaInfoRequest{});
    const RankBoard board = client.send(ArenaRankRequest{});
    EXPECT_EQ(board.list.at(info.rank - 1).uid, uid);
    ASSERT_EQ(info.list.size(), 3U);
    for (const OpponentRecord& opponent : info.list) {
        EXPECT_NE(opponent.uid, uid);
        EXPECT_EQ(board.list.at(opponent.rank - 1).uid, opponent.uid);
        EXPECT_LE(std::abs(opponent.rank - info.rank), 5);
        EXPECT_EQ(client.send(ArenaTeamRequest{opponent.uid}).at(0).hero->hero_id, opponent.captain);
    }
    EXPECT_EQ(encode(client.send(ArenaInfoRequest{})), encode(info));
    EXPECT_NE(encode(client.send(ArenaRefreshRequest{})), encode(info.list));
    expectRefused(ArenaTeamRequest{5}, ErrorCode::noSuchPlayer);
}

TEST_F(VeteranTest, ArenaFightsAreSpacedCountedAndBought) {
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
    client.send(ArenaReadyRequest{});

    clock.advance(kSecondsPerDay);
    EXPECT_EQ(client.send(ArenaInfoRequest{}).count, kArenaFightsPerDay);
    edit([](Player& player) { player.vip = 2; });
    expectRefused(BuyArenaFightRequest{}, ErrorCode::vipTooLow);
}

TEST_F(VeteranTest, ThePowerBoardGoesByTheSquadAndNotByWhatIsReported) {
    client.send(UserPowerRequest{1e12, 1e12});
    PlayerRecord record = client.send(UserInfoRequest{});
    const auto more = client.send(UserInfoMoreRequest{});
    record.position = more.position;
    record.prop = more.prop;

    const RankBoard board = client.send(PowerRankRequest{});
    EXPECT_NEAR(board.rank.value, squadFightValue(*tables, record, kCampaignSquad), 1);
    EXPECT_EQ(board.list.at(board.rank.rank.value() - 1).uid, uid);
    EXPECT_TRUE(std::ranges::is_sorted(board.list, std::greater(), &RankEntry::value));
}

}  // namespace
}  // namespace velmora::server
