#include "rules/api/activities.h"
#include "rules/api/equip.h"
#include "rules/api/mail.h"
#include "rules/api/prop.h"
#include "rules/api/recruit.h"

#include "server/activities_fixture.h"

namespace velmora::server {
namespace {

constexpr Id kPlainWeapon = 250101;

/// The account of ActivitiesTest, on the second day of a cycle: the draw and strengthening activities run from Monday
/// through Wednesday.
class DrawStrengthenTest : public ActivitiesTest {
protected:
    static constexpr EpochSeconds kMonday = kDay1 - kSecondsPerDay;
    static constexpr EpochSeconds kEnd = kMonday + 3 * kSecondsPerDay - 1;
    static constexpr EpochSeconds kSettled = kEnd + SummonRankClaim::kFinalDelay + 1;

    DrawStrengthenTest() {
        stones = give(kStrengthenStoneId, 100'000);
        edit([](Player& player) {
            player.cash = 100'000;
            player.level = 30;
            player.guide = kGuideOver;
            player.stonesByDay.clear();  // What the stack that was there before took.
        });
    }

    TimedRecruitState recruiting() { return dataOf<TimedRecruitState>(Type::TYPE_LIMIT_RECRUIT_HERO); }
    SummonRankState summoning() { return dataOf<SummonRankState>(Type::TYPE_CALL_HERO); }
    StrengthenScoreState strengthening() { return dataOf<StrengthenScoreState>(Type::TYPE_EQUIP_STRENGTHEN); }
    StrengthenPackState packs() { return dataOf<StrengthenPackState>(Type::TYPE_STRENGTHEN_FAVORABLE); }

    void draw(int kind) { client.send(DrawRequest{.ptype = kind}); }
    /// Sells that many, which the strengthening counts as any other use.
    void useStones(Amount count) { client.send(SellPropRequest{stones, count}); }

    std::vector<MailRecord> systemMail() {
        std::vector<MailRecord> mails = client.send(EmailInfoRequest{});
        std::erase_if(mails, [](const MailRecord& mail) { return mail.fuid != EMAIL_TYPE_SYSTEM; });
        return mails;
    }

    Id stones = 0;
};

TEST_F(DrawStrengthenTest, EachHeroDrawnWithDiamondsCountsForBothDrawActivitiesAndACardDrawForNeither) {
    give(kRecruitCardId, 5);
    draw(RAFFLE_DIAM_SINGLE);  // The day's free draw.
    EXPECT_EQ(recruiting().total, 1);
    EXPECT_EQ(summoning().score, 10);
    draw(RAFFLE_DIAM_SINGLE);
    draw(RAFFLE_DIAM_MULTIP);
    draw(RAFFLE_GOLD_SINGLE);
    draw(RAFFLE_PROP_TEN);
    EXPECT_EQ(recruiting().total, 12);
    EXPECT_EQ(summoning().score, 120);

    const TimedRecruitState tiers = recruiting();
    ASSERT_FALSE(tiers.info.empty());
    for (const RecruitTier& tier : tiers.info) EXPECT_EQ(tier.status, tier.times <= 12 ? 1 : 0) << tier.times;
    const SummonRankState boxes = summoning();
    ASSERT_EQ(boxes.info.size(), 3U);
    EXPECT_EQ(boxes.info[0].status, boxes.info[0].grand <= 120 ? 1 : 0);
    EXPECT_EQ(boxes.info[2].status, 0);
    EXPECT_EQ(boxes.rank_status, 0);

    clock.set(kEnd);
    draw(RAFFLE_DIAM_SINGLE);
    EXPECT_EQ(summoning().score, 130) << "a draw at the last second counts";
    clock.advance(1);
    draw(RAFFLE_DIAM_MULTIP);
    EXPECT_FALSE(entryOf(Type::TYPE_LIMIT_RECRUIT_HERO)) << "over";
    EXPECT_EQ(summoning().score, 130) << "listed for its rank, counting nothing more";
}

TEST_F(DrawStrengthenTest, AReachedTierOrBoxPaysItsRowOnceAndIsThenClaimed) {
    draw(RAFFLE_DIAM_MULTIP);
    draw(RAFFLE_DIAM_MULTIP);  // 20 heroes, 200 points.
    const Amount times = recruiting().info.at(0).times;
    const GiftConfig& tier = *tables->findGift(Type::TYPE_LIMIT_RECRUIT_HERO, times);
    const TimedRecruitClaim::Reply claimed = client.send(TimedRecruitClaim{times});
    EXPECT_EQ(claimed.idx, times);
    EXPECT_EQ(claimed.status, 2);
    EXPECT_EQ(claimed.prop.size(), tier.prop.size());
    EXPECT_EQ(recruiting().info.at(0).status, 2);

    const Amount grand = summoning().info.at(0).grand;
    const PropCount prize = tables->findGift(Type::TYPE_CALL_HERO, grand)->prop.at(0);
    const Amount had = owned(prize.prop_id);
    client.send(SummonBoxClaim{grand});
    EXPECT_EQ(owned(prize.prop_id), had + prize.num);
    EXPECT_EQ(summoning().info.at(0).status, 2);
    EXPECT_EQ(summoning().info.at(1).status, summoning().info.at(1).grand <= 200 ? 1 : 0);
}

TEST_F(DrawStrengthenTest, EveryStrengthenStoneThatLeavesTheItemsCountsWhileTheActivityRuns) {
    const Id piece = give(kPlainWeapon);
    const StrengthenRequest::Reply forged = client.send(StrengthenRequest{piece});
    EXPECT_EQ(strengthening().score, forged.consume_num);
    useStones(40);
    const Amount score = forged.consume_num + 40;
    EXPECT_EQ(strengthening().score, score) << "a sale counts as well";

    const StrengthenScoreState state = strengthening();
    ASSERT_FALSE(state.info.empty());
    for (const GrandTier& tier : state.info) EXPECT_EQ(tier.status, tier.grand <= score ? 1 : 0) << tier.grand;
    const Amount grand = state.info.at(0).grand;
    useStones(grand);
    EXPECT_EQ(client.send(StrengthenTierClaim{grand}).prop.size(),
              tables->findGift(Type::TYPE_EQUIP_STRENGTHEN, grand)->prop.size());
    EXPECT_EQ(strengthening().info.at(0).status, 2);

    clock.set(kEnd + 1);
    useStones(30);
    EXPECT_FALSE(entryOf(Type::TYPE_EQUIP_STRENGTHEN));
    clock.set(kMonday + 14 * kSecondsPerDay);
    EXPECT_EQ(strengthening().score, 0) << "the next window starts clean";
}

TEST_F(DrawStrengthenTest, EachPackIsBoughtWithinItsLimitForItsValueAndGivesItsTwoItems) {
    const Rows<GiftConfig>& rows = tables->giftsOfType(Type::TYPE_STRENGTHEN_FAVORABLE);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_THAT(packs(), testing::ElementsAre(0, 0));
    const Amount cash = diamonds();
    const Amount items = owned(rows[0]->prop[1].prop_id);
    EXPECT_EQ(client.send(StrengthenPackBuy{1}).prop.size(), 2U);
    EXPECT_EQ(diamonds(), cash - rows[0]->value);
    EXPECT_EQ(owned(rows[0]->prop[1].prop_id), items + rows[0]->prop[1].num);
    EXPECT_THAT(packs(), testing::ElementsAre(1, 0));
    expectRefused(StrengthenPackBuy{1}, ErrorCode::soldOut);

    for (int bought = 0; bought < 5; ++bought) client.send(StrengthenPackBuy{2});
    expectRefused(StrengthenPackBuy{2}, ErrorCode::soldOut);
    for (int bought = 0; bought < 7; ++bought) client.send(StrengthenPackBuy{3});
    EXPECT_THAT(packs(), testing::ElementsAre(1, 5)) << "pack 3 has no count";
    EXPECT_EQ(diamonds(), cash - rows[0]->value - 5 * rows[1]->value - 7 * rows[2]->value);
}

TEST_F(DrawStrengthenTest, BothBoardsListMadeUpPlayersTheSameForEveryoneAndRankThePlayerOnceTheyScore) {
    for (const auto& read : {std::function([this] { return client.send(SummonRankRequest{}); }),
                             std::function([this] { return client.send(StrengthenRankRequest{}); })}) {
        const RankBoard board = read();
        EXPECT_FALSE(board.rank.rank) << "unranked";
        EXPECT_EQ(board.rank.uid, uid);
        ASSERT_FALSE(board.list.empty()) << "made-up players fill it";
        for (std::size_t place = 0; place < board.list.size(); ++place) {
            EXPECT_EQ(board.list[place].rank, static_cast<int>(place) + 1);
            if (place > 0) {
                EXPECT_GE(board.list[place - 1].value, board.list[place].value);
            }
        }
        EXPECT_LE(board.list.size(), 50U);
    }
    WireClient other = newClient();
    other.signIn("other-device");
    EXPECT_EQ(encode(other.send(SummonRankRequest{}).list).dump(),
              encode(client.send(SummonRankRequest{}).list).dump());

    for (int draws = 0; draws < 10; ++draws) draw(RAFFLE_DIAM_MULTIP);  // 1000 points: beyond any made-up player.
    useStones(5000);
    for (const RankBoard& board : {client.send(SummonRankRequest{}), client.send(StrengthenRankRequest{})}) {
        EXPECT_EQ(board.rank.rank, 1);
        EXPECT_EQ(board.list.at(0).uid, uid);
        EXPECT_EQ(board.list.at(0).value, board.rank.value);
    }
    EXPECT_EQ(other.send(SummonRankRequest{}).rank.rank, std::nullopt);
}

TEST_F(DrawStrengthenTest, OnceTheSummonBoardIsFinalItsTopTwentyClaimTheirBandOnceAndTheRestSeeItDone) {
    for (int draws = 0; draws < 10; ++draws) draw(RAFFLE_DIAM_MULTIP);
    WireClient few = newClient();
    few.signIn("few-device");
    few.send(DrawRequest{.ptype = RAFFLE_DIAM_SINGLE});  // 10 points, under the least.

    clock.set(kSettled - 1);
    expectRefused(SummonRankClaim{}, ErrorCode::boardNotFinal);
    EXPECT_EQ(summoning().rank_status, 0);
    clock.set(kSettled);
    EXPECT_EQ(summoning().rank_status, 0) << "rank 1 may claim";
    const GiftConfig& band = *tables->findGift(Type::TYPE_CALL_HERO_REWARD, 1);
    EXPECT_EQ(client.send(SummonRankClaim{}).prop.size(), band.prop.size());
    EXPECT_EQ(summoning().rank_status, 1);
    expectRefused(SummonRankClaim{}, ErrorCode::alreadyClaimed);

    const auto fewState = [&few] {
        const std::vector<ActivityEntry> entries = few.send(ActivityListRequest{});
        return decode<SummonRankState>(findBy(entries, &ActivityEntry::type, Type::TYPE_CALL_HERO)->data);
    };
    EXPECT_EQ(fewState().rank_status, 1) << "nothing to claim, so no dot";
}

TEST_F(DrawStrengthenTest, OnceTheStrengthenBoardIsFinalARankedPlayerIsMailedTheirPlacesRewardsOnce) {
    useStones(5000);
    WireClient none = newClient();
    none.signIn("none-device");
    clock.set(kSettled - 1);
    const std::size_t before = systemMail().size();

    clock.set(kSettled);
    const std::vector<MailRecord> mails = systemMail();
    ASSERT_EQ(mails.size(), before + 1);
    const GiftConfig& band = *tables->findGift(Type::TYPE_EQUIP_STRENGTHEN_REWARD, 1);
    ASSERT_EQ(mails.back().props.size(), band.prop.size());
    EXPECT_EQ(mails.back().props[0].prop_id, band.prop[0].prop_id);
    EXPECT_EQ(mails.back().props[0].amount, band.prop[0].num);
    EXPECT_THAT(mails.back().msg, testing::StartsWith("MAIL_STRENGTHEN_RANK_TITLE|"));
    clock.advance(kSecondsPerDay);
    EXPECT_EQ(systemMail().size(), before + 1) << "once";

    std::vector<MailRecord> unranked = none.send(EmailInfoRequest{});
    EXPECT_TRUE(std::ranges::none_of(
        unranked, [](const MailRecord& mail) { return mail.msg.starts_with("MAIL_STRENGTHEN_RANK_TITLE"); }));
}

}  // namespace
}  // namespace velmora::server
