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

    /// Another player, who draws ten heroes at once that many times.
    WireClient rivalWhoDraws(const std::string& device, int tenDraws) {
        WireClient other = newClient();
        other.signIn(device);
        server->editPlayer(server->playerOfDevice(device), [](Player& player) { player.cash = 100'000; });
        for (int draws = 0; draws < tenDraws; ++draws) other.send(DrawRequest{.ptype = RAFFLE_DIAM_MULTIP});
        return other;
    }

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

TEST_F(DrawStrengthenTest, ADrawBeforeTheStartOrWhileTheCalendarHasNoRowCountsForNeitherDrawActivity) {
    // Both on the Wednesday alone.
    const std::vector<CalendarRow> wednesday = {
        {.type = Type::TYPE_LIMIT_RECRUIT_HERO, .from = "cycle", .first = 3, .days = 1},
        {.type = Type::TYPE_CALL_HERO, .from = "cycle", .first = 3, .days = 1},
    };
    useCalendar(wednesday);
    const EpochSeconds start = kMonday + 2 * kSecondsPerDay;
    clock.set(start - 1);
    draw(RAFFLE_DIAM_MULTIP);
    clock.set(start);
    EXPECT_EQ(recruiting().total, 0);
    EXPECT_EQ(summoning().score, 0);
    draw(RAFFLE_DIAM_SINGLE);
    EXPECT_EQ(recruiting().total, 1) << "from its first second";

    leaveOut(Type::TYPE_LIMIT_RECRUIT_HERO);
    leaveOut(Type::TYPE_CALL_HERO);
    draw(RAFFLE_DIAM_MULTIP);
    useCalendar(wednesday);
    EXPECT_EQ(recruiting().total, 1);
    EXPECT_EQ(summoning().score, 10);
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

/// The game starts its server with a new seed at each launch; a rank, and what it earns, must not follow that.
TEST_F(DrawStrengthenTest, ARestartWithAnotherSeedMovesNoMadeUpPlayerOnEitherBoard) {
    useStones(300);
    draw(RAFFLE_DIAM_MULTIP);
    const auto boards = [this] {
        return encode(std::vector{client.send(SummonRankRequest{}), client.send(StrengthenRankRequest{})}).dump();
    };
    const std::string before = boards();
    options.seed += 1;
    restart();
    EXPECT_EQ(boards(), before);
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
    // The mail goes in the transaction of the first request after the board settled, and goes back with a refusal.
    expectRefused(SummonRankClaim{}, ErrorCode::notEarned);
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

/// Places 1 to 4, as no made-up player uses a thousand stones; each player's first request after the board settled is
/// in the next window, between it and the one after, or windows and months later.
TEST_F(DrawStrengthenTest, APlayerWhoComesBackOnlyInALaterWindowStillGetsTheStrengthenRankMailOnce) {
    struct Away {
        const char* device;
        Amount stones;
        EpochSeconds back;
    };
    const std::vector<Away> players = {
        {"next-window", 5000, kMonday + 14 * kSecondsPerDay + kSecondsPerHour},
        {"between-windows", 4000, kMonday + 21 * kSecondsPerDay},
        {"two-windows-on", 3000, kMonday + 42 * kSecondsPerDay + kSecondsPerHour},
        {"months-on", 2000, kMonday + 98 * kSecondsPerDay},
    };
    std::vector<WireClient> clients;
    for (const Away& away : players) {
        WireClient& other = clients.emplace_back(newClient());
        other.signIn(away.device);
        Id otherStones = 0;
        server->editPlayer(server->playerOfDevice(away.device), [&](Player& player) {
            otherStones = ++player.lastOwnedId;
            std::erase_if(player.prop, [](const PropPtr& item) { return item->prop_id == kStrengthenStoneId; });
            player.prop.push_back(
                std::make_shared<PropRecord>(PropRecord{otherStones, kStrengthenStoneId, away.stones}));
        });
        other.send(SellPropRequest{otherStones, away.stones});
    }
    const auto rankMails = [](WireClient& other) {
        std::vector<MailRecord> mails = other.send(EmailInfoRequest{});
        std::erase_if(mails,
                      [](const MailRecord& mail) { return !mail.msg.starts_with("MAIL_STRENGTHEN_RANK_TITLE"); });
        return mails;
    };
    for (std::size_t place = 1; place <= players.size(); ++place) {
        SCOPED_TRACE(players[place - 1].device);
        WireClient& other = clients[place - 1];
        clock.set(players[place - 1].back);
        const std::vector<MailRecord> mails = rankMails(other);
        ASSERT_EQ(mails.size(), 1U);
        EXPECT_EQ(
            mails[0].props.at(0).amount,
            tables->findGift(Type::TYPE_EQUIP_STRENGTHEN_REWARD, static_cast<std::int64_t>(place))->prop.at(0).num);
        EXPECT_EQ(rankMails(other).size(), 1U) << "once";
    }

    clock.set(kMonday + 14 * kSecondsPerDay + kSecondsPerHour);
    useStones(10);
    EXPECT_EQ(strengthening().score, 10) << "the new window counts on";
}

/// Above every made-up player: three rivals, the player in place 4, six rivals, and another in place 11.
TEST_F(DrawStrengthenTest, ASettledSummonRankClaimsTheSmallestBandThatHoldsIt) {
    for (int rival = 0; rival < 3; ++rival) rivalWhoDraws("first-" + std::to_string(rival), 10);
    for (int draws = 0; draws < 9; ++draws) draw(RAFFLE_DIAM_MULTIP);
    for (int rival = 0; rival < 6; ++rival) rivalWhoDraws("fifth-" + std::to_string(rival), 8);
    WireClient eleventh = rivalWhoDraws("eleventh", 7);

    clock.set(kSettled);
    const std::vector<std::pair<WireClient*, int>> claims = {{&client, 4}, {&eleventh, 11}};
    for (const auto& [claimant, rank] : claims) {
        SCOPED_TRACE(rank);
        ASSERT_EQ(claimant->send(SummonRankRequest{}).rank.rank, rank);
        const RewardList prizes = claimant->send(SummonRankClaim{}).prop;
        const GiftConfig& band = *tables->findGift(Type::TYPE_CALL_HERO_REWARD, rank == 4 ? 10 : 20);
        ASSERT_EQ(prizes.size(), band.prop.size());
        EXPECT_EQ(prizes.at(0).num, band.prop.at(0).num);
    }
}

TEST_F(DrawStrengthenTest, ASummonRankBelowTheTwentiethClaimsNothingEvenWithEnoughPoints) {
    for (int rival = 0; rival < SummonRankClaim::kRewardedRanks; ++rival)
        rivalWhoDraws("rival-" + std::to_string(rival), 10);
    for (int draws = 0; draws < 6; ++draws) draw(RAFFLE_DIAM_SINGLE);  // 60 points.
    clock.set(kSettled);
    EXPECT_GT(client.send(SummonRankRequest{}).rank.rank.value(), SummonRankClaim::kRewardedRanks);
    EXPECT_EQ(summoning().rank_status, 1);
    expectRefused(SummonRankClaim{}, ErrorCode::notEarned);
}

TEST_F(DrawStrengthenTest, WhatIsNotDueIsRefusedAndChangesNothing) {
    const auto idx = [](Amount value) { return Form{{"idx", std::to_string(value)}}; };
    const auto at = [this](EpochSeconds time) { return [this, time] { clock.set(time); }; };
    const EpochSeconds unlisted = kEnd + SummonRankClaim::kFinalDelay + kSecondsPerDay + 1;
    const auto firstTier = [this](int type) { return tables->giftsOfType(type).at(0)->value; };
    const Amount recruitTier = firstTier(Type::TYPE_LIMIT_RECRUIT_HERO);
    const Amount strengthenTier = firstTier(Type::TYPE_EQUIP_STRENGTHEN);
    const Amount box = firstTier(Type::TYPE_CALL_HERO);
    const std::vector<NotDue> cases = {
        {"recruiting: over", at(kEnd + 1), TimedRecruitClaim::kPath, idx(recruitTier), ErrorCode::activityClosed},
        {"recruiting: no such tier", {}, TimedRecruitClaim::kPath, idx(recruitTier + 1), ErrorCode::noSuchTier},
        {"recruiting: not reached", {}, TimedRecruitClaim::kPath, idx(recruitTier), ErrorCode::notEarned},
        {"recruiting: claimed",
         [&, this] {
             for (int draws = 0; draws < 20; ++draws) draw(RAFFLE_DIAM_MULTIP);
             client.send(TimedRecruitClaim{recruitTier});
         },
         TimedRecruitClaim::kPath, idx(recruitTier), ErrorCode::alreadyClaimed},
        {"strengthening: over", at(kEnd + 1), StrengthenTierClaim::kPath, idx(strengthenTier),
         ErrorCode::activityClosed},
        {"strengthening: no such tier", {}, StrengthenTierClaim::kPath, idx(strengthenTier + 1), ErrorCode::noSuchTier},
        {"strengthening: not reached", [&, this] { useStones(strengthenTier - 1); }, StrengthenTierClaim::kPath,
         idx(strengthenTier), ErrorCode::notEarned},
        {"strengthening: claimed",
         [&, this] {
             useStones(strengthenTier);
             client.send(StrengthenTierClaim{strengthenTier});
         },
         StrengthenTierClaim::kPath, idx(strengthenTier), ErrorCode::alreadyClaimed},
        {"strengthen board: over", at(kEnd + 1), StrengthenRankRequest::kPath, {}, ErrorCode::activityClosed},
        {"summon box: no longer listed", at(unlisted), SummonBoxClaim::kPath, idx(box), ErrorCode::activityClosed},
        {"summon box: no such box", {}, SummonBoxClaim::kPath, idx(box + 1), ErrorCode::noSuchTier},
        {"summon box: not reached", {}, SummonBoxClaim::kPath, idx(box), ErrorCode::notEarned},
        {"summon box: claimed",
         [&, this] {
             for (int draws = 0; draws < 10; ++draws) draw(RAFFLE_DIAM_MULTIP);
             client.send(SummonBoxClaim{box});
         },
         SummonBoxClaim::kPath, idx(box), ErrorCode::alreadyClaimed},
        {"summon board: no longer listed", at(unlisted), SummonRankRequest::kPath, {}, ErrorCode::activityClosed},
        {"summon rank: running", {}, SummonRankClaim::kPath, {}, ErrorCode::boardNotFinal},
        {"summon rank: half an hour after the end",
         [this] {
             for (int draws = 0; draws < 10; ++draws) draw(RAFFLE_DIAM_MULTIP);
             clock.set(kSettled - 1);
         },
         SummonRankClaim::kPath,
         {},
         ErrorCode::boardNotFinal},
        {"summon rank: under the least points",
         [this] {
             for (int draws = 0; draws < 4; ++draws) draw(RAFFLE_DIAM_SINGLE);
             clock.set(kSettled);
         },
         SummonRankClaim::kPath,
         {},
         ErrorCode::notEarned},
        {"summon rank: twice",
         [this] {
             for (int draws = 0; draws < 10; ++draws) draw(RAFFLE_DIAM_MULTIP);
             clock.set(kSettled);
             client.send(SummonRankClaim{});
         },
         SummonRankClaim::kPath,
         {},
         ErrorCode::alreadyClaimed},
        {"summon rank: no longer listed", at(unlisted), SummonRankClaim::kPath, {}, ErrorCode::activityClosed},
        {"pack: over", at(kEnd + 1), StrengthenPackBuy::kPath, idx(3), ErrorCode::activityClosed},
        {"pack: past its limit", [this] { client.send(StrengthenPackBuy{1}); }, StrengthenPackBuy::kPath, idx(1),
         ErrorCode::soldOut},
        {"pack: too few diamonds", [this] { edit([](Player& player) { player.cash = 1; }); }, StrengthenPackBuy::kPath,
         idx(3), ErrorCode::notEnoughDiamonds},
        {"pack: no such pack", {}, StrengthenPackBuy::kPath, idx(4), ErrorCode::badRequest},
        {"pack: nought", {}, StrengthenPackBuy::kPath, idx(0), ErrorCode::badRequest},
    };
    const Player fresh = saved();
    expectEachRefused(cases, [&] { edit([&fresh](Player& player) { player = fresh; }); });
}

TEST_F(DrawStrengthenTest, AFieldThatIsNoWholeNumberThatFitsIsABadRequest) {
    for (const std::string_view path :
         {TimedRecruitClaim::kPath, StrengthenTierClaim::kPath, SummonBoxClaim::kPath, StrengthenPackBuy::kPath}) {
        for (const char* value : {"one", "-1", "1.5", "99999999999999999999", ""}) {
            SCOPED_TRACE(std::string(path) + " idx=" + value);
            expectRefused(path, formText(client.prepare(path, {{"idx", value}})), ErrorCode::badRequest);
        }
        expectRefused(path, formText(client.prepare(path, {})), ErrorCode::badRequest);
    }
}

/// Each is sent, its reply lost, and sent again with the same number: the stored reply comes back, and neither the
/// save nor the next list counts anything twice.
TEST_F(DrawStrengthenTest, EveryDrawClaimAndPurchaseResentAfterItsReplyWasLostIsAnsweredAsBeforeAndCountsOnce) {
    const auto tier = [this](int type) { return std::to_string(tables->giftsOfType(type).at(0)->value); };
    const std::vector<std::pair<std::string_view, Form>> requests = {
        {DrawRequest::kPath, {{"ptype", std::to_string(RAFFLE_DIAM_SINGLE)}}},
        {DrawRequest::kPath, {{"ptype", std::to_string(RAFFLE_DIAM_MULTIP)}}},
        {DrawRequest::kPath, {{"ptype", std::to_string(RAFFLE_DIAM_MULTIP)}}},
        {SellPropRequest::kPath, {{"id", std::to_string(stones)}, {"num", "1000"}}},
        {TimedRecruitClaim::kPath, {{"idx", tier(Type::TYPE_LIMIT_RECRUIT_HERO)}}},
        {StrengthenTierClaim::kPath, {{"idx", tier(Type::TYPE_EQUIP_STRENGTHEN)}}},
        {SummonBoxClaim::kPath, {{"idx", tier(Type::TYPE_CALL_HERO)}}},
        {StrengthenPackBuy::kPath, {{"idx", "1"}}},
        {StrengthenPackBuy::kPath, {{"idx", "3"}}},
        {SummonRankClaim::kPath, {}},
    };
    for (const auto& [path, fields] : requests) {
        if (path == SummonRankClaim::kPath) clock.set(kSettled);
        expectAppliedOnce(path, fields);
    }
    EXPECT_EQ(summoning().score, 210);
    EXPECT_EQ(summoning().info.at(0).status, 2);
    EXPECT_EQ(summoning().rank_status, 1);
    clock.set(kTuesday);
    EXPECT_EQ(recruiting().total, 21);
    EXPECT_EQ(strengthening().score, 1000);
    EXPECT_THAT(packs(), testing::ElementsAre(1, 0));
}

}  // namespace
}  // namespace velmora::server
