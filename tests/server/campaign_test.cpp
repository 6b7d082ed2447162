#include "rules/api/campaign.h"

#include "rules/api/battle.h"
#include "rules/battle_contract.h"
#include "rules/score_battle.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

constexpr Id kLandmark = 100102;
constexpr Id kElite = 100151;

class CampaignServer : public ServerTest {
protected:
    CampaignServer() {
        server->makeVeteran(kDevice);
        rate(kLandmark, kStarsPerStage);
        rate(kElite, kStarsPerStage);
    }

    void rate(Id stageId, int stars) {
        edit([=](Player& player) { findBy(player.pve_pass, &PassRecord::id, stageId)->star = stars; });
    }

    void goTo(int secondsOfDay) { clock.advance(secondsOfDay - clock.secondsOfLocalDay(clock.now())); }

    void score(Amount points) {
        client.send(PveInitRequest{kScoreStageId});
        client.send(PveDefeatRequest{points});
    }
};

TEST_F(CampaignServer, ASweepIsRefusedUnlessEarnedAndAffordable) {
    for (const int times : {0, 11}) expectRefused(SweepRequest{kLandmark, times}, ErrorCode::badRequest);
    expectRefused(SweepRequest{100815, 1}, ErrorCode::stageLocked);
    expectRefused(SweepRequest{kElite, 4}, ErrorCode::dailyLimit);
    rate(kElite, 2);
    expectRefused(SweepRequest{kElite, 1}, ErrorCode::needsThreeStars);

    edit([&](Player& player) { player.limit.pve_automatic = tables->requireVip(player.vip).fast_battle_num - 1; });
    expectRefused(SweepRequest{kLandmark, 2}, ErrorCode::dailyLimit);
    client.send(SweepRequest{kLandmark, 1});
    edit([](Player& player) { player.cash = 1; });
    expectRefused(SweepRequest{kLandmark, 2}, ErrorCode::notEnoughDiamonds);
    edit([](Player& player) { player.energy = 5; });
    expectRefused(SweepRequest{kLandmark, 1}, ErrorCode::notEnoughEnergy);
    edit([](Player& player) { player.vip = 2; });
    expectRefused(SweepRequest{kLandmark, 2}, ErrorCode::vipTooLow);
}

TEST_F(CampaignServer, TriesAreSoldOnlyWhenUsedUpAndOnlyUpToTheVipLimit) {
    edit([](Player& player) { player.energy = 500; });
    for (int bought = 0; bought < tables->requireVip(saved().vip).hide_buy_num; ++bought) {
        expectRefused(BuyEliteTriesRequest{kElite}, ErrorCode::triesLeft);
        client.send(SweepRequest{kElite, 3});
        client.send(BuyEliteTriesRequest{kElite});
    }
    client.send(SweepRequest{kElite, 3});
    expectRefused(BuyEliteTriesRequest{kElite}, ErrorCode::dailyLimit);
}

TEST_F(CampaignServer, ADailyCopyRestsInItsTurnAndItsEntriesComeBackWithTheDay) {
    const auto copies = client.send(DailyPassRequest{}).pvepass;
    ASSERT_EQ(copies.size(), 4U);
    const Id resting = findBy(copies, &DailyCopyRecord::state, DailyCopyRecord::kNotToday)->id;
    const DailyCopyRecord& used = copies.back();
    edit([&](Player& player) { player.dailyWins[used.id] = used.num_max; });
    expectRefused(PveInitRequest{resting * 100 + 1}, ErrorCode::closedToday);
    expectRefused(PveInitRequest{used.id * 100 + 1}, ErrorCode::dailyLimit);
    clock.advance(kSecondsPerDay);
    for (const Id scene : {resting, used.id}) client.send(PveInitRequest{scene * 100 + 1});
}

TEST_F(CampaignServer, TheScoreBattleKeepsToItsWindowItsWaitAndOnePrize) {
    goTo(kRaidOpens - 1);
    EXPECT_EQ(client.send(DailyPassRequest{}).raid.time, 1);
    expectRefused(PveInitRequest{kScoreStageId}, ErrorCode::scoreBattleClosed);
    goTo(kRaidOpens);
    score(99'000);
    expectRefused(PveInitRequest{kScoreStageId}, ErrorCode::fightTooSoon);
    EXPECT_EQ(client.send(RaidReviveRequest{}).cost_cash, 20);
    EXPECT_EQ(client.send(RaidReviveRequest{}).cost_cash, 0);
    goTo(kRaidLastMinute + 59);
    score(10);
    goTo(kRaidLastMinute + 60);
    expectRefused(RaidReviveRequest{}, ErrorCode::scoreBattleClosed);
    const RankEntry own = client.send(RaidRankRequest{}).rank;
    EXPECT_EQ(own.value, 99'000);
    EXPECT_EQ(own.rank, 1);

    clock.advance(12 * kSecondsPerHour);
    const Amount pages = owned(kPurplePageId);
    for (int visit = 0; visit < 2; ++visit) client.send(DailyPassRequest{});
    EXPECT_EQ(owned(kPurplePageId), pages + 20);
    EXPECT_TRUE(client.send(RaidRankRequest{}).list.empty());
}

}  // namespace
}  // namespace velmora::server
