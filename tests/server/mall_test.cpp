/*
 * Buys goods from the mall through the client and compares the reply, the refusal code and the
 * player as saved afterwards. The fixture starts from a player whose level, VIP and diamonds pass,
 * so a refusal comes from what the test itself asked for, bought or changed. Counts of earlier
 * purchases stay in the saved player, so within a test the order of the purchases and of the
 * clock's steps decides what is still for sale.
 */
#include "rules/api/mall.h"
#include "server/game/inventory.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

// Rows of the mall's own table.
constexpr Id kStones = 1;             // Ten strengthen stones at 30, unlimited.
constexpr Id kDailyFive = 2;          // Five a day.
constexpr Id kDailyAndTotal = 3;      // Three a day, ten in all.
constexpr Id kOnceOnly = 6;           // One in all.
constexpr Id kVipFive = 7;            // VIP 5.
constexpr Id kLevelFortyFive = 1005;  // Level 45 and VIP 4: the gold key.

/// A player who passes every gate, with diamonds to spare.
class MallTest : public ServerTest {
protected:
    MallTest() {
        edit([](Player& player) {
            player.level = 60;
            player.vip = 12;
            player.cash = 100'000;
        });
    }

    static MallBuyRequest buy(Id goods, Amount count = 1) { return {ShopTypeConstants::MALL, goods, count}; }

    int shownCount(Id goods) {
        const Player player = saved();
        const BuyTimesRecord* record = findBy(player.limit.shopnew, &BuyTimesRecord::idx, goods);
        // A row that has no record yet counts as zero purchases.
        return record ? record->buytimes : 0;
    }
};

TEST_F(MallTest, APurchaseTakesThePriceAndGivesTheContentsOfEachUnit) {
    const Amount stones = owned(220004);
    const auto reply = client.send(buy(kStones, 3));
    EXPECT_EQ(reply.use.cash, 90);
    EXPECT_EQ(saved().cash, 100'000 - 90);
    EXPECT_EQ(owned(220004), stones + 30);
    ASSERT_EQ(reply.prop.size(), 1u);
    EXPECT_EQ(reply.prop[0].num, 30);
    EXPECT_EQ(reply.buytimes_info->buytimes, 3);
}

TEST_F(MallTest, EveryGateLimitAndPriceIsCheckedByTheServer) {
    // Four of the five daily units are used up here, so the first case's two more would make six.
    // An edit is not undone between the cases: the level stays at 44 and then VIP at 4, and the
    // last case fails with 89 diamonds against 3 times 30 = 90.
    client.send(buy(kDailyFive, 4));
    client.send(buy(kOnceOnly));
    const struct {
        std::function<void(Player&)> before;
        MallBuyRequest request;
        ErrorCode code;
    } cases[] = {
        {{}, buy(kDailyFive, 2), ErrorCode::soldOut},
        {{}, buy(kOnceOnly), ErrorCode::soldOut},
        {{}, buy(404), ErrorCode::notForSale},
        {{}, buy(kStones, 0), ErrorCode::badRequest},
        {{}, buy(kStones, 1000), ErrorCode::badRequest},
        {{}, {ShopTypeConstants::ARENA, kStones, 1}, ErrorCode::badRequest},
        {[](Player& player) { player.level = 44; }, buy(kLevelFortyFive), ErrorCode::levelTooLow},
        {[](Player& player) { player.vip = 4; }, buy(kVipFive), ErrorCode::vipTooLow},
        {[](Player& player) { player.cash = 89; }, buy(kStones, 3), ErrorCode::notEnoughDiamonds},
    };
    for (const auto& [before, request, code] : cases) {
        if (before) edit(before);
        expectRefused(request, code);
    }
}

TEST_F(MallTest, TheDaysCountsStartAgainButATotalOutlivesTheDay) {
    client.send(buy(kDailyFive, 5));
    client.send(buy(kDailyAndTotal, 3));
    client.send(buy(kOnceOnly));
    // Three on the first day and three on each of two more make nine of the ten in all, which
    // leaves one for the last day.
    for (int day = 0; day < 2; ++day) {
        clock.advance(kSecondsPerDay);
        client.send(buy(kDailyAndTotal, 3));
    }
    EXPECT_EQ(shownCount(kDailyFive), 0);
    EXPECT_EQ(shownCount(kDailyAndTotal), 3) << "today's count, under a daily limit";
    EXPECT_EQ(shownCount(kOnceOnly), 1) << "the count of all time, without one";
    client.send(buy(kDailyFive, 5));
    expectRefused(buy(kOnceOnly), ErrorCode::soldOut);

    clock.advance(kSecondsPerDay);
    client.send(buy(kDailyAndTotal, 1));
    expectRefused(buy(kDailyAndTotal, 1), ErrorCode::soldOut);  // Ten in all.
}

}  // namespace
}  // namespace velmora::server
