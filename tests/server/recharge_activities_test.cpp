/*
 * Drives the recharge activities through a running server: first and daily recharge, growth fund,
 * seven-day login, and the turntable with its ring, coins, tiers and board. The tests shape the
 * account with edit, credit payments with pay and move the clock, then read the state back through
 * dataOf or send claims as a client. Turntable progress is kept under the start of its cycle,
 * kMonday, so giveCoins writes under that key. The clock decides much of the outcome: payments
 * raise the turntable until kTurntableEnd, and rank prizes open only once kClaimDelay more has
 * gone by.
 */
#include "rules/api/activities.h"

#include "server/activities_fixture.h"
#include "server/game/turntable.h"

namespace velmora::server {
namespace {

constexpr Id kSmallPack = 101;  // 60 diamonds for 6.

/// The account of ActivitiesTest, on the second day of a cycle: the turntable runs from Monday through Friday.
class RechargeActivitiesTest : public ActivitiesTest {
protected:
    // The account's first day is the second of the cycle, so the cycle began one day earlier.
    static constexpr EpochSeconds kMonday = kDay1 - kSecondsPerDay;
    // Five days from Monday less one second, which is the last second of Friday. The tests add 1
    // to stand just after the end.
    static constexpr EpochSeconds kTurntableEnd = kMonday + 5 * kSecondsPerDay - 1;

    // Credited on the server directly, not by a client request. The small pack adds 6 to the
    // turntable's coins and 60 to its pay.
    void pay(Id pack = kSmallPack) { server->creditPayment(uid, pack); }
    TurntableState turntable() { return dataOf<TurntableState>(Type::TYPE_QUOROMBREL); }
    TurntableProgress progress() { return *progressOf(saved(), Type::TYPE_QUOROMBREL, kMonday)->turntable; }
    void setUp(const std::function<void(Player&)>& change) { edit(change); }
    /// Coins, pay and the turntable's draws, as a recharge would leave them.
    void giveCoins(Amount coins, Amount pay = 0) {
        // Both values are set, not added to, so whatever an earlier payment left there is
        // replaced. The turntable's part of the progress is made first when the account has none
        // yet.
        edit([&](Player& player) {
            ActivityProgress& kept = progressIn(player, Type::TYPE_QUOROMBREL, kMonday);
            if (!kept.turntable) kept.turntable = TurntableProgress{};
            kept.turntable->score = coins;
            kept.turntable->pay = pay;
        });
    }
};

// In the lists of claims, 0 is locked, 1 is ready to claim and 2 is claimed. The two payments of
// the first day unlock day 1 alone, and day 2 has to wait for a payment on another day.
TEST_F(RechargeActivitiesTest, OnePaymentRaisesEveryRechargeActivityOnceAndASecondThatDayUnlocksNoDay) {
    EXPECT_EQ(dataOf<FirstRechargeState>(Type::TYPE_FIRST_CHARGE).status, 0);
    EXPECT_EQ(dataOf<DailyRechargeState>(Type::TYPE_EVERYDAY_CHARGE).info.at(0).status, 0);
    pay();
    EXPECT_EQ(dataOf<RechargeFeedbackState>(Type::TYPE_CHARGE_FEEDBACK).total, 6);
    EXPECT_EQ(dataOf<GrandTotalState>(Type::TYPE_TOTAL_CHARGE).total, 6);
    EXPECT_EQ(dataOf<FirstRechargeState>(Type::TYPE_FIRST_CHARGE).status, 1);
    const auto daily = dataOf<DailyRechargeState>(Type::TYPE_EVERYDAY_CHARGE);
    EXPECT_EQ(daily.status_today, 1);
    ASSERT_EQ(daily.info.size(), 7U);
    EXPECT_EQ(daily.info[0].status, 1);
    EXPECT_EQ(daily.info[1].status, 0);
    EXPECT_EQ(turntable().score, 6);
    EXPECT_EQ(turntable().pay, 60);

    pay(103);  // 68.
    EXPECT_EQ(dataOf<DailyRechargeState>(Type::TYPE_EVERYDAY_CHARGE).info[1].status, 0) << "one day a day";
    // 6 and 68 make 74 coins, and ten times as much pay.
    EXPECT_EQ(turntable().score, 74);
    EXPECT_EQ(turntable().pay, 740);
    const std::vector<TurntableLogEntry> log = client.send(TurntableLogRequest{});
    ASSERT_EQ(log.size(), 2U);
    // The log lists the oldest entry first, and a recharge is entered by its diamonds, not by the
    // coins that it brought.
    EXPECT_EQ(log[0].type, TurntableLogEntry::kRecharge);
    EXPECT_EQ(log[0].num, 60) << "the payment's diamonds";
    EXPECT_EQ(log[1].num, 680);

    clock.advance(kSecondsPerDay);
    EXPECT_EQ(dataOf<DailyRechargeState>(Type::TYPE_EVERYDAY_CHARGE).status_today, 0);
    pay();
    EXPECT_EQ(dataOf<DailyRechargeState>(Type::TYPE_EVERYDAY_CHARGE).info[1].status, 1) << "the next day unlocks day 2";

    clock.set(kTurntableEnd + 1);
    pay();
    // The small pack paid on the day before made it 74 + 6 = 80, and the one paid after the end
    // adds nothing.
    EXPECT_EQ(turntable().score, 80) << "after the end the turntable counts nothing";
    EXPECT_EQ(turntable().pay, 800);
    // The last second at which the entry is still listed. One second later it is gone.
    clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay + kSecondsPerDay);
    EXPECT_TRUE(entryOf(Type::TYPE_QUOROMBREL)) << "listed a day after the board settles";
    clock.advance(1);
    EXPECT_FALSE(entryOf(Type::TYPE_QUOROMBREL));
}

TEST_F(RechargeActivitiesTest, TheGrowthFundIsBoughtOnceFromVipTwoAndPaysEachLevelReached) {
    // Asks the server anew at each call, so that each check sees the state after the step before
    // it.
    const auto fund = [this] { return dataOf<GrowthFundState>(Type::TYPE_GROWTH_PLAN); };
    ASSERT_EQ(fund().info.size(), tables->giftsOfType(Type::TYPE_GROWTH_PLAN).size());
    EXPECT_EQ(fund().status, 0);
    // Exactly the price of the fund. Buying it leaves no diamonds, and what the account holds
    // after the claim is the claim's prize alone.
    edit([](Player& player) {
        player.vip = 2;
        player.cash = 1000;
        player.level = 15;
    });
    // A level counts as reached whether or not the fund is bought, but claiming it without the
    // fund is refused, as the table of refusals below shows.
    EXPECT_EQ(fund().info.at(0).status, 1) << "reached before it is bought";
    EXPECT_EQ(client.send(FundBuyRequest{}).use.cash, 1000);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(fund().status, 1);
    // The claim names the level itself, not its place in the list.
    const FundLevel first = fund().info.at(0);
    const auto paid = client.send(FundClaim{first.level});
    EXPECT_EQ(paid.idx, first.level);
    ASSERT_EQ(paid.prop.size(), 1U);
    EXPECT_EQ(paid.prop[0].prop_id, CASH_PROP_ID);
    EXPECT_EQ(diamonds(), paid.prop[0].num);
    EXPECT_EQ(fund().info.at(0).status, 2);
}

TEST_F(RechargeActivitiesTest, TheSevenDayLoginGivesTodaysThreeGiftsByVipLevelAndTheThirdForItsPrice) {
    const GiftConfig& day1 = *tables->findGift(Type::TYPE_WEEKLY_LOGIN, 1);
    // VIP 4 is what the third gift asks for, and the diamonds are just its price. Whatever is left
    // at the end must therefore have come out of the gifts.
    edit([&](Player& player) {
        player.vip = 4;
        player.cash = day1.price;
    });
    const auto state = [this] { return dataOf<WeeklyLoginState>(Type::TYPE_WEEKLY_LOGIN); };
    EXPECT_EQ(state().day, 1);
    EXPECT_THAT(state().status, testing::ElementsAre(0, 0, 0));
    for (Amount gift = 1; gift <= 3; ++gift) {
        // Claims count gifts from 1 and the table from 0, so claim 3 is checked against gifts[2].
        // The amount owned before is taken anew for each gift, as the account may hold some of
        // that item already.
        const Amount before = owned(day1.gifts[gift - 1].at(0).prop_id);
        const RewardList given = client.send(WeeklyLoginClaim{gift});
        EXPECT_EQ(given.size(), day1.gifts[gift - 1].size());
        EXPECT_EQ(owned(day1.gifts[gift - 1].at(0).prop_id), before + day1.gifts[gift - 1].at(0).num);
    }
    // Adds up the diamonds among the rewards of all the gifts, since those stay on the account
    // once the price is gone.
    Amount diamondsGiven = 0;
    for (const auto& gift : day1.gifts) {
        for (const PropCount& reward : gift) diamondsGiven += reward.prop_id == CASH_PROP_ID ? reward.num : 0;
    }
    EXPECT_EQ(diamonds(), diamondsGiven) << "the price of gift 3 taken";
    // Here 1 means taken, unlike in the recharge lists, where it means ready to claim.
    EXPECT_THAT(state().status, testing::ElementsAre(1, 1, 1));
    clock.advance(kSecondsPerDay);
    EXPECT_EQ(state().day, 2);
    EXPECT_THAT(state().status, testing::ElementsAre(0, 0, 0));
    // Day 1 is kDay1 itself, so seven days on it would be day 8, and the entry has gone.
    clock.set(kDay1 + 7 * kSecondsPerDay);
    EXPECT_FALSE(entryOf(Type::TYPE_WEEKLY_LOGIN)) << "seven days";
}

// The entry of the first recharge goes once it is claimed, and a later payment does not bring it
// back. The daily list stays and marks its day as claimed.
TEST_F(RechargeActivitiesTest, TheFirstAndTheDailyRechargeGiveWhatAPaymentUnlockedOnce) {
    pay();
    const GiftConfig& first = *tables->findGift(Type::TYPE_FIRST_CHARGE, 0);
    const TierClaimReply gift = client.send(FirstRechargeClaim{});
    EXPECT_EQ(gift.prop.size(), first.prop.size());
    EXPECT_EQ(owned(first.prop.at(1).prop_id), first.prop.at(1).num);
    EXPECT_FALSE(entryOf(Type::TYPE_FIRST_CHARGE)) << "claimed";
    pay();
    EXPECT_FALSE(entryOf(Type::TYPE_FIRST_CHARGE)) << "for good";

    client.send(DailyRechargeClaim{1});
    const auto days = dataOf<DailyRechargeState>(Type::TYPE_EVERYDAY_CHARGE).info;
    EXPECT_EQ(days[0].status, 2);
    // Both payments fell on the same day, so the second one left day 2 locked.
    EXPECT_EQ(days[1].status, 0);
}

// Draw n costs the nth lowest price on the ring and wins the prize that carries this price. With
// the lowest at nought, the first draw is free.
TEST_F(RechargeActivitiesTest, TheRingHasEightDistinctPricesFromNoughtAndEachDrawTakesTheNextAndWinsItsPrize) {
    const TurntableInfo ring = turntable().turn_table.info;
    ASSERT_EQ(ring.item_info.size(), 8U);
    // The ring lists its prizes in no promised order, so the prices are sorted to know which one
    // each draw will take.
    std::vector<Amount> ladder;
    for (const TurntablePrize& prize : ring.item_info) ladder.push_back(prize.money);
    std::ranges::sort(ladder);
    EXPECT_EQ(ladder.front(), 0);
    EXPECT_EQ(std::ranges::adjacent_find(ladder), ladder.end()) << "distinct";
    // This is the number of the next draw, from 1 on a fresh ring to 9 once all eight are won.
    EXPECT_EQ(ring.buy_times, 1);
    // The free resets that are left.
    EXPECT_EQ(ring.times, 2);
    EXPECT_EQ(turntable().turn_table.info.item_info[0].prop_id, ring.item_info[0].prop_id) << "listing draws nothing";

    // Exactly the sum of the eight prices, so that the last draw leaves no coins. Any price taken
    // wrongly shows in the score or in a refused draw.
    Amount coins = 0;
    for (const Amount price : ladder) coins += price;
    giveCoins(coins);
    for (int draw = 1; draw <= 8; ++draw) {
        SCOPED_TRACE(draw);
        // The prices are distinct, so the price of a draw names one prize and no other.
        const TurntablePrize& prize = *findBy(ring.item_info, &TurntablePrize::money, ladder[draw - 1]);
        const Amount before = owned(prize.prop_id);
        // A draw carries its own number, and one that is not next in turn is refused.
        const auto won = client.send(TurntableDrawRequest{draw});
        EXPECT_EQ(won.status, 1);
        ASSERT_EQ(won.add_item.size(), 1U);
        EXPECT_EQ(won.add_item[0].prop_id, prize.prop_id);
        EXPECT_EQ(owned(prize.prop_id), before + prize.amount);
        coins -= ladder[draw - 1];
        EXPECT_EQ(turntable().score, coins);
    }
    EXPECT_EQ(turntable().turn_table.info.buy_times, 9);
    expectRefused(TurntableDrawRequest{9}, ErrorCode::wheelEmpty);

    // Just enough for one paid reset. The first two must be free for the third to go through and
    // leave nothing.
    edit([](Player& player) { player.cash = 50; });
    // The client names the price that it expects, and the server refuses the reset when the price
    // is another.
    for (const Amount price : {Amount{0}, Amount{0}, TurntableResetRequest::kPrice}) {
        const TurntableInfo fresh = client.send(TurntableResetRequest{price}).info;
        EXPECT_EQ(fresh.buy_times, 1);
        std::vector<Amount> kept;
        for (const TurntablePrize& prize : fresh.item_info) kept.push_back(prize.money);
        // Only the sorted prices are compared, so a reset may place them otherwise on the ring.
        std::ranges::sort(kept);
        EXPECT_EQ(kept, ladder) << "a reset keeps the ladder";
    }
    EXPECT_EQ(diamonds(), 0) << "two resets free, the third for 50";
    EXPECT_EQ(turntable().turn_table.info.times, 0);
}

TEST_F(RechargeActivitiesTest, TheDaysCoinsAndBoughtCoinsGoIntoTheScoreAndTheRecord) {
    EXPECT_EQ(turntable().daily.can_get, 1);
    client.send(TurntableDailyClaim{});
    EXPECT_EQ(turntable().daily.can_get, 0);
    // The day's coins are 3, and with the 5 bought below the score comes to 8.
    EXPECT_EQ(turntable().score, 3);
    // Five coins at 10 diamonds each cost exactly this.
    edit([](Player& player) { player.cash = 50; });
    const auto bought = client.send(TurntableBuyCoinsRequest{5});
    EXPECT_EQ(bought.cost, 50);
    EXPECT_EQ(bought.add_score, 5);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(turntable().score, 8);
    const std::vector<TurntableLogEntry> log = client.send(TurntableLogRequest{});
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0].type, TurntableLogEntry::kDaily);
    EXPECT_EQ(log[0].num, 3);
    EXPECT_EQ(log[1].type, TurntableLogEntry::kBought);
    EXPECT_EQ(log[1].num, 5);
    EXPECT_EQ(log[1].time, kTuesday);
    clock.advance(kSecondsPerDay);
    EXPECT_EQ(turntable().daily.can_get, 1) << "a new day";
    // The day's coins have not been taken on this day, so only the end of the turntable can close
    // them.
    clock.set(kTurntableEnd + 1);
    EXPECT_EQ(turntable().daily.can_get, 0) << "over";
}

// Made-up players hold all ten rows until someone pays. The board then places a payer among them
// by pay, and shows that row a second time as the player's own.
TEST_F(RechargeActivitiesTest, TheBoardRanksByPayWithMadeUpPlayersTheSameUnderTheSameSeed) {
    const TurntableRankData empty = client.send(TurntableRankRequest{});
    EXPECT_FALSE(empty.rank) << "no row of one's own before a recharge";
    ASSERT_EQ(empty.list.size(), 10U) << "made-up players fill the board";
    for (int rank = 1; rank <= 10; ++rank) EXPECT_EQ(empty.list[rank - 1].rank, rank);
    WireClient other = newClient();
    other.signIn("other-device");
    // Compared as JSON text, so that a difference in any encoded field of any row shows. Both
    // accounts have to see the same made-up players.
    EXPECT_EQ(encode(other.send(TurntableRankRequest{}).list).dump(), encode(empty.list).dump()) << "one board";

    for (int payment = 0; payment < 3; ++payment) pay(109);  // Beyond what any made-up player recharges.
    const TurntableRankData top = client.send(TurntableRankRequest{});
    ASSERT_TRUE(top.rank);
    EXPECT_EQ(top.rank->rank, 1);
    EXPECT_EQ(top.list.at(0).uid, uid);
    EXPECT_EQ(turntable().rank.rank->rank, 1) << "the entry carries the board";
}

// Neither the ring nor the made-up rows may hang on the seed that the server happens to start
// with, or a player would see both change after a restart.
TEST_F(RechargeActivitiesTest, ARestartWithAnotherSeedShowsTheSameRingAndBoard) {
    // Joins the ring and the whole answer about the board into one text, so that a single
    // comparison covers both.
    const auto shown = [this] {
        const TurntableState state = turntable();
        return encode(state.turn_table).dump() + encode(client.send(TurntableRankRequest{})).dump();
    };
    const std::string before = shown();
    // The restart takes its seed from the options, so it must be changed before it.
    options.seed += 1;
    restart();
    EXPECT_EQ(shown(), before) << "no draw has written the ring yet";
}

// Each rank has one holder, even among players with equal pay. The prize goes by rank, so a shared
// one could be claimed twice.
TEST_F(RechargeActivitiesTest, TwoWhoPaidAlikeTakeTwoRanksAndEachOwnRowIsTheirRowOnTheBoard) {
    WireClient other = newClient();
    other.signIn("other-device");
    const Id otherUid = server->playerOfDevice("other-device");
    // The same three payments for both accounts, large enough to rise above the made-up players
    // and put both payers in the list.
    for (const Id payer : {uid, otherUid}) {
        for (int payment = 0; payment < 3; ++payment) server->creditPayment(payer, 109);
    }
    const TurntableRankData mine = client.send(TurntableRankRequest{});
    const TurntableRankData theirs = other.send(TurntableRankRequest{});
    ASSERT_TRUE(mine.rank && theirs.rank);
    EXPECT_NE(mine.rank->rank, theirs.rank->rank) << "a tie still gives one rank to each, and so one band";
    for (const TurntableRankData& board : {mine, theirs}) {
        // The player's own row comes separately from the list, and this finds the same player in
        // the list to compare the two ranks.
        const auto row = std::ranges::find(board.list, board.rank->uid, &TurntableRankRow::uid);
        ASSERT_NE(row, board.list.end());
        EXPECT_EQ(row->rank, board.rank->rank) << "the claim goes out with the rank of the row";
    }
}

// The board becomes final only after a delay past the end of the turntable. Until then rank claims
// are refused, while tiers can be claimed as soon as the pay reaches them.
TEST_F(RechargeActivitiesTest, OnceTheBoardIsFinalTheTopTenClaimTheirBandOnceAndTiersPayWhenReached) {
    pay(109);               // 1998.
    giveCoins(0, 999'990);  // Far above any made-up player.
    const Rows<GiftConfig>& tiers = tables->giftsOfType(Type::TYPE_QUOROMBREL_CHARGENUM);
    client.send(TurntableTierClaim{1});
    EXPECT_EQ(turntable().pay_gift.at(0), 2);
    // The expected status is worked out from the table, so the test holds whether or not the
    // second tier lies within this pay.
    EXPECT_EQ(turntable().pay_gift.at(1), turntable().pay >= tiers.at(1)->value ? 1 : 0);
    expectRefused(TurntableRankClaim{1}, ErrorCode::boardNotFinal);
    // The delay has to be exceeded, not just reached: at this very second the claim is still
    // refused, and one second later the board is final.
    clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay);
    expectRefused(TurntableRankClaim{1}, ErrorCode::boardNotFinal);
    clock.advance(1);
    // The player stands first, so claiming the second rank is refused. That refusal must not use
    // up the claim for the first, which follows.
    expectRefused(TurntableRankClaim{2}, ErrorCode::notEarned);
    const GiftConfig& band = *tables->findGift(Type::TYPE_QUOROMBREL_CHARGERANK, 1);
    const RewardList reward = client.send(TurntableRankClaim{1});
    EXPECT_EQ(reward.size(), band.prop.size());
    EXPECT_EQ(turntable().rank_award, 1);
    expectRefused(TurntableRankClaim{1}, ErrorCode::alreadyClaimed);
}

// Each case names what to do beforehand, the request to send and the error to expect. What is done
// beforehand clears the other hurdles, so that just the one in question remains.
TEST_F(RechargeActivitiesTest, WhatIsNotDueIsRefusedAndChangesNothing) {
    const auto idx = [](Amount value) { return Form{{"idx", std::to_string(value)}}; };
    // Gives back a function instead of changing the account at once. A case can therefore hand it
    // over as its preparation, and rich(2)() runs it on the spot.
    const auto rich = [this](int vip) {
        return [this, vip] {
            edit([vip](Player& player) {
                player.vip = vip;
                player.cash = 5000;
                player.level = 30;
            });
        };
    };
    // The fund bought at level 30. Level 10 can then be claimed, 35 is still too high and 11 is
    // not in the table.
    const auto bought = [this, rich] {
        rich(2)();
        client.send(FundBuyRequest{});
    };
    const std::vector<NotDue> cases = {
        {"fund: VIP 1", rich(1), FundBuyRequest::kPath, {}, ErrorCode::vipTooLow},
        {"fund: 999 diamonds",
         [this] { edit([](Player& player) { player.vip = 2, player.cash = 999; }); },
         FundBuyRequest::kPath,
         {},
         ErrorCode::notEnoughDiamonds},
        {"fund: bought", bought, FundBuyRequest::kPath, {}, ErrorCode::alreadyBought},
        {"fund: not bought", rich(2), FundClaim::kPath, idx(10), ErrorCode::fundNotBought},
        {"fund: level too low", bought, FundClaim::kPath, idx(35), ErrorCode::levelTooLow},
        {"fund: no such level", bought, FundClaim::kPath, idx(11), ErrorCode::noSuchTier},
        {"fund: claimed",
         [this, bought] {
             // The first claim has to go through, so that the second meets the mark which it left.
             bought();
             client.send(FundClaim{10});
         },
         FundClaim::kPath, idx(10), ErrorCode::alreadyClaimed},
        {"first recharge: no payment", {}, FirstRechargeClaim::kPath, {}, ErrorCode::notEarned},
        {"first recharge: claimed",
         [this] {
             pay();
             client.send(FirstRechargeClaim{});
         },
         FirstRechargeClaim::kPath,
         {},
         ErrorCode::alreadyClaimed},
        {"daily recharge: locked", {}, DailyRechargeClaim::kPath, idx(1), ErrorCode::notEarned},
        {"daily recharge: claimed",
         [this] {
             pay();
             client.send(DailyRechargeClaim{1});
         },
         DailyRechargeClaim::kPath, idx(1), ErrorCode::alreadyClaimed},
        {"daily recharge: no such day", [this] { pay(); }, DailyRechargeClaim::kPath, idx(8), ErrorCode::noSuchTier},
        {"seven-day: gift 2 below VIP 1", {}, WeeklyLoginClaim::kPath, idx(2), ErrorCode::vipTooLow},
        {"seven-day: gift 3 below VIP 4", rich(3), WeeklyLoginClaim::kPath, idx(3), ErrorCode::vipTooLow},
        {"seven-day: taken today", [this] { client.send(WeeklyLoginClaim{1}); }, WeeklyLoginClaim::kPath, idx(1),
         ErrorCode::alreadyClaimed},
        {"seven-day: too few diamonds", [this] { edit([](Player& player) { player.vip = 4, player.cash = 1; }); },
         WeeklyLoginClaim::kPath, idx(3), ErrorCode::notEnoughDiamonds},
        {"seven-day: gift 4", {}, WeeklyLoginClaim::kPath, idx(4), ErrorCode::badRequest},
        {"turntable: today's coins taken",
         [this] { client.send(TurntableDailyClaim{}); },
         TurntableDailyClaim::kPath,
         {},
         ErrorCode::alreadyClaimed},
        {"turntable: coins after the end",
         [this] { clock.set(kTurntableEnd + 1); },
         TurntableDailyClaim::kPath,
         {},
         ErrorCode::activityClosed},
        {"turntable: not the next draw",
         [this] { giveCoins(1000); },
         TurntableDrawRequest::kPath,
         {{"buy_times", "2"}},
         ErrorCode::notTheNextDraw},
        {"turntable: too few coins",
         [this] {
             // The first draw costs nothing and so works without coins. The second is the first to
             // need some.
             giveCoins(0);
             client.send(TurntableDrawRequest{1});
         },
         TurntableDrawRequest::kPath,
         {{"buy_times", "2"}},
         ErrorCode::notEnoughCoins},
        {"turntable: all eight won",
         [this] {
             // Enough coins for the whole ring, so that draw 9 fails for want of prizes and not of
             // coins.
             giveCoins(10'000);
             for (int draw = 1; draw <= 8; ++draw) client.send(TurntableDrawRequest{draw});
         },
         TurntableDrawRequest::kPath,
         {{"buy_times", "9"}},
         ErrorCode::wheelEmpty},
        {"turntable: a paid reset while free ones remain",
         {},
         TurntableResetRequest::kPath,
         {{"cash", "50"}},
         ErrorCode::priceChanged},
        {"turntable: a free reset without free ones",
         [this] {
             // Uses up both free resets, after which a price of 0 is no longer right.
             client.send(TurntableResetRequest{0});
             client.send(TurntableResetRequest{0});
         },
         TurntableResetRequest::kPath,
         {{"cash", "0"}},
         ErrorCode::priceChanged},
        {"turntable: a reset without diamonds",
         [this] {
             client.send(TurntableResetRequest{0});
             client.send(TurntableResetRequest{0});
             // One short of the price of 50. The free resets above must be gone first, or the
             // price itself would be refused.
             edit([](Player& player) { player.cash = 49; });
         },
         TurntableResetRequest::kPath,
         {{"cash", "50"}},
         ErrorCode::notEnoughDiamonds},
        {"turntable: no coins bought", {}, TurntableBuyCoinsRequest::kPath, {{"num", "0"}}, ErrorCode::badRequest},
        {"turntable: too many coins",
         rich(0),
         TurntableBuyCoinsRequest::kPath,
         {{"num", "10001"}},
         ErrorCode::badRequest},
        {"turntable: coins without diamonds",
         [this] { edit([](Player& player) { player.cash = 9; }); },
         TurntableBuyCoinsRequest::kPath,
         {{"num", "1"}},
         ErrorCode::notEnoughDiamonds},
        {"turntable: coins after the end",
         [this, rich] {
             // With plenty of diamonds, only the end of the turntable stands in the way of the
             // purchase.
             rich(0)();
             clock.set(kTurntableEnd + 1);
         },
         TurntableBuyCoinsRequest::kPath,
         {{"num", "1"}},
         ErrorCode::activityClosed},
        {"turntable: rank 11",
         [this] {
             pay(109);
             // One second past the delay the board is final, so the refusal is about the rank
             // asked for and not about the time.
             clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay + 1);
         },
         TurntableRankClaim::kPath,
         {{"rank", "11"}},
         ErrorCode::notEarned},
        {"turntable: another's rank",
         [this] { clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay + 1); },
         TurntableRankClaim::kPath,
         {{"rank", "1"}},
         ErrorCode::notEarned},
        {"turntable: rank before the board is final",
         [this] {
             // Puts the player first, so that the claim would be earned if the board were final.
             // The clock below stops at the last second before that.
             giveCoins(0, 999'990);
             clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay);
         },
         TurntableRankClaim::kPath,
         {{"rank", "1"}},
         ErrorCode::boardNotFinal},
        {"turntable: rank claimed",
         [this] {
             giveCoins(0, 999'990);
             clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay + 1);
             client.send(TurntableRankClaim{1});
         },
         TurntableRankClaim::kPath,
         {{"rank", "1"}},
         ErrorCode::alreadyClaimed},
        {"turntable: no such tier", {}, TurntableTierClaim::kPath, {{"num", "99"}}, ErrorCode::noSuchTier},
        {"turntable: tier not reached", {}, TurntableTierClaim::kPath, {{"num", "1"}}, ErrorCode::notEarned},
        {"turntable: tier claimed",
         [this] {
             // The payment reaches the first tier, and the claim that follows takes it.
             pay(109);
             client.send(TurntableTierClaim{1});
         },
         TurntableTierClaim::kPath,
         {{"num", "1"}},
         ErrorCode::alreadyClaimed},
    };
    // Taken before any case has run. Writing the whole player back clears what a case left behind,
    // such as a bought fund or a claimed tier, which would change the answer to the next one.
    const Player fresh = saved();
    expectEachRefused(cases, [&] { edit([&fresh](Player& player) { player = fresh; }); });
}

TEST_F(RechargeActivitiesTest, AFieldThatIsNoWholeNumberThatFitsIsABadRequest) {
    // The first element fixes the type of the pairs, and the braces after it only fill that type.
    for (const auto& [path, field] : {std::pair(FundClaim::kPath, "idx"),
                                      {DailyRechargeClaim::kPath, "idx"},
                                      {WeeklyLoginClaim::kPath, "idx"},
                                      {TurntableDrawRequest::kPath, "buy_times"},
                                      {TurntableResetRequest::kPath, "cash"},
                                      {TurntableBuyCoinsRequest::kPath, "num"},
                                      {TurntableRankClaim::kPath, "rank"},
                                      {TurntableTierClaim::kPath, "num"}}) {
        // A word, a negative number, a fraction, a number too large for 64 bits and an empty text.
        for (const char* value : {"one", "-1", "1.5", "99999999999999999999", ""}) {
            SCOPED_TRACE(std::string(path) + " " + field + "=" + value);
            expectRefused(path, formText(client.prepare(path, {{field, value}})), ErrorCode::badRequest);
        }
        // A field that is left out altogether is refused in the same way as a malformed one.
        expectRefused(path, formText(client.prepare(path, {})), ErrorCode::badRequest);
    }
}

// All the requests run one after the other on a single account, so their order matters. The fund
// is bought before its level is claimed, and the rank claim comes last because it needs the clock
// past the end, when coins can no longer be taken or bought.
TEST_F(RechargeActivitiesTest, EveryClaimAndPurchaseResentAfterItsReplyWasLostIsAnsweredAsBeforeAndGivesNothingMore) {
    // Enough for every request below: VIP 4 for the third login gift, level 10 for the fund's
    // claim, and diamonds for the fund, the gift and the coins.
    edit([](Player& player) {
        player.vip = 4;
        player.cash = 5000;
        player.level = 10;
    });
    // Unlocks the first recharge, day 1 of the daily recharge and the first tier.
    pay(109);
    const std::vector<std::pair<std::string_view, Form>> requests = {
        {FundBuyRequest::kPath, {}},
        {FundClaim::kPath, {{"idx", "10"}}},
        {FirstRechargeClaim::kPath, {}},
        {DailyRechargeClaim::kPath, {{"idx", "1"}}},
        {WeeklyLoginClaim::kPath, {{"idx", "3"}}},
        {TurntableDailyClaim::kPath, {}},
        {TurntableBuyCoinsRequest::kPath, {{"num", "5"}}},
        {TurntableDrawRequest::kPath, {{"buy_times", "1"}}},
        {TurntableResetRequest::kPath, {{"cash", "0"}}},
        {TurntableTierClaim::kPath, {{"num", "1"}}},
        {TurntableRankClaim::kPath, {{"rank", "1"}}},
    };
    for (const auto& [path, fields] : requests) {
        if (path == TurntableRankClaim::kPath) {
            // Makes the player first on the board, whatever the requests before have left in the
            // turntable.
            giveCoins(0, 999'990);
            clock.set(kTurntableEnd + TurntableRankClaim::kClaimDelay + 1);
        }
        expectAppliedOnce(path, fields);
    }
}

}  // namespace
}  // namespace velmora::server
