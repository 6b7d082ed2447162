/*
 * Plays the draws through the server and checks what each kind costs and brings. The tests set up
 * the guide's step, diamonds and price terms with edit, draw as a client, and compare the reply
 * with the save. The cash in a reply is the price that the draw took, not the balance, so 0 stands
 * for a free draw. The last test works out from what is shown which heroes and items must be
 * given.
 */
#include "rules/api/recruit.h"

#include <set>

#include "rules/api/activity_list.h"
#include "rules/heroes.h"
#include "server/call.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using Recruit = ServerTest;

TEST_F(Recruit, TheGuidesTwoDrawsBringItsHeroesAndMoveItOn) {
    edit([](Player& player) { player.guide = 1000; });
    // The guide's step decides the hero: the gold draw at 1000 gives 1003 and moves it to 2000,
    // and the diamond draw there gives 1002 and moves it to 3000.
    const struct {
        RaffleKind kind;
        Id hero;
        int guide;
    } draws[] = {{RAFFLE_GOLD_SINGLE, 1003, 2000}, {RAFFLE_DIAM_SINGLE, 1002, 3000}};
    for (const auto& [kind, hero, guide] : draws) {
        const DrawReply reply = client.send(DrawRequest{kind});
        ASSERT_EQ(reply.display.size(), 1u);
        ASSERT_EQ(reply.hero.size(), 1u);
        EXPECT_EQ(reply.display[0].id, hero);
        EXPECT_EQ(reply.hero[0].hero_id, hero);
        EXPECT_EQ(reply.cash, 0);
        EXPECT_EQ(saved().guide, guide);
    }
}

TEST_F(Recruit, NothingIsDrawnWithoutItsPrice) {
    // Closes every cheaper way. The free draw is a second away, and no half-price draw is left,
    // which these diamonds would have paid for.
    edit([this](Player& player) {
        player.prop.clear();
        player.cash = DIAM_CNT_ONCE - 1;
        player.next_box = clock.now() + 1;
        player.halfPriceDraws = 0;
    });
    expectRefused(DrawRequest{RAFFLE_GOLD_SINGLE}, ErrorCode::notEnoughItems);
    expectRefused(DrawRequest{RAFFLE_PROP_TEN}, ErrorCode::notEnoughItems);
    expectRefused(DrawRequest{RAFFLE_DIAM_SINGLE}, ErrorCode::notEnoughDiamonds);
    expectRefused(DrawRequest{RAFFLE_DIAM_MULTIP}, ErrorCode::notEnoughDiamonds);
    expectRefused(DrawRequest{5}, ErrorCode::badRequest);
}

TEST_F(Recruit, ANewAccountsHalfPriceDrawsAreAnActivityUntilTheyAreUsed) {
    // Read from the content that the server uses, so that the test follows the number given there.
    WelcomeTerms welcome;
    readInto(readJsonFile(content.locate("server/welcome.json")), welcome);
    ASSERT_GT(welcome.half_price_draws, 0);
    edit([](Player& player) { player.cash = 10 * DIAM_CNT_ONCE; });
    // Empty when the activity is not listed at all, which is not the same as being listed with
    // none left.
    const auto listed = [this]() -> std::optional<Amount> {
        const auto activities = client.send(ActivityListRequest{});
        const auto entry = std::ranges::find(activities, ActivityType::TYPE_RECRUIT_DISCOUNT, &ActivityEntry::type);
        if (entry == activities.end()) return {};
        return decode<RecruitDiscountState>(entry->data).have;
    };
    EXPECT_EQ(listed(), welcome.half_price_draws);
    EXPECT_EQ(client.send(DrawRequest{RAFFLE_DIAM_SINGLE}).cash, 0) << "the free draw comes first";
    EXPECT_EQ(listed(), welcome.half_price_draws);

    for (Amount left = welcome.half_price_draws; left > 0; --left) {
        EXPECT_EQ(listed(), left);
        EXPECT_EQ(client.send(DrawRequest{RAFFLE_DIAM_SINGLE}).cash, DIAM_CNT_ONCE / 2);
    }
    EXPECT_EQ(listed(), std::nullopt);
    EXPECT_EQ(client.send(DrawRequest{RAFFLE_DIAM_SINGLE}).cash, DIAM_CNT_ONCE);
    // With 4 half-price draws, for example, the account would keep 10 - 2 - 1 = 7 full prices. The
    // free draw takes nothing.
    EXPECT_EQ(saved().cash, 10 * DIAM_CNT_ONCE - welcome.half_price_draws * DIAM_CNT_ONCE / 2 - DIAM_CNT_ONCE);
}

TEST_F(Recruit, EveryTenDrawKeepsItsPromiseAndGivesWhatItShows) {
    constexpr int kRounds = 60;
    edit([](Player& player) { player.cash = kRounds * DIAM_CNT_TEN; });
    // The hero that the account starts with. Drawing it must count as a repeat from the first
    // round on.
    std::set<Id> owned{1001};
    for (int round = 0; round < kRounds; ++round) {
        const DrawReply reply = client.send(DrawRequest{RAFFLE_DIAM_MULTIP});
        ASSERT_EQ(reply.display.size(), 10u);
        // What the reply must give as items: the items shown, and the material for each hero
        // already owned.
        std::map<Id, Amount> due;
        std::vector<Id> newHeroes;
        bool anyRare = false;
        for (const DrawDisplayEntry& gift : reply.display) {
            if (gift.ptype == PROP_GIFT_RAL) {
                due[gift.id] += gift.amount;
                continue;
            }
            const HeroConfig& hero = tables->requireHero(gift.id);
            anyRare |= isRare(hero);
            // A hero shown twice in one ten-draw is new the first time and turns into material the
            // second.
            if (owned.insert(hero.id).second) {
                newHeroes.push_back(hero.id);
            } else {
                due[hero.material] += tables->requireHeroRank(hero.rank).back;
            }
        }
        std::map<Id, Amount> given;
        // Summed by item, since one item may stand in several lines of the reply.
        for (const RewardItem& item : reply.prop) given[item.prop_id] += item.num;
        EXPECT_TRUE(anyRare);
        EXPECT_EQ(given, due);
        // The new heroes must also come in the order in which they were shown.
        EXPECT_TRUE(std::ranges::equal(reply.hero, newHeroes, {}, &HeroRecord::hero_id));
    }
    EXPECT_EQ(saved().cash, 0);
    EXPECT_EQ(saved().hero.size(), owned.size());
    EXPECT_FALSE(owned.contains(1017) || owned.contains(1018)) << "these two are found in hidden stages only";
}

}  // namespace
}  // namespace velmora::server
