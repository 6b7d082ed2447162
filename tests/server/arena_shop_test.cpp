/*
 * Drives the arena and expedition exchange shops through a test server: what they stock, what a
 * purchase or a refresh costs, and which requests are refused. The tests send requests through the
 * fixture's client, read the stored player back with saved(), and use edit() to put the player
 * into the state that the next refusal needs. Each test is one running sequence on one account, so
 * a slot bought or a refresh counted early still holds further down.
 */
#include "rules/api/exchange_shop.h"
#include "rules/api/mall.h"
#include "rules/api/session.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

constexpr int kArena = ShopTypeConstants::ARENA;
constexpr int kPlunder = ShopTypeConstants::PLUNDER;

TEST_F(VeteranTest, EachExchangeShopSellsEachSlotOnceForItsOwnCoin) {
    const ExchangeShopInfo arena = client.send(ArenaShopRequest{});
    const ExchangeShopInfo plunder = client.send(ExpeditionShopRequest{});
    ASSERT_EQ(arena.shop.size(), 8U);
    ASSERT_EQ(plunder.shop.size(), 9U);
    EXPECT_EQ(arena.next_time, "00:00");
    for (const ShopSlotRecord& slot : arena.shop) {
        const PropConfig& row = tables->requireProp(slot.prop_id);
        EXPECT_NE(row.ptype, GoodsTypeConstants::PROP_TYPE_2);
        EXPECT_NE(row.ptype, GoodsTypeConstants::PROP_TYPE_4);
        EXPECT_GT(slot.value, 0);
        EXPECT_EQ(slot.status, 0);
    }

    edit([](Player& player) { player.garnet = 10'000; });
    // Slots are numbered from 1 in requests but from 0 in the reply: slot 1 is shop[0], and 0 and
    // 9 fall just outside the eight. The reference points into the reply taken before the
    // purchase, so the price stays at hand after the slot is sold.
    const ShopSlotRecord& first = arena.shop[0];
    const Amount before = owned(first.prop_id);
    const PurchaseReply bought = client.send(ShopBuyRequest{kArena, 1, 1});
    EXPECT_EQ(bought.use.garnet, first.value);
    EXPECT_FALSE(bought.buytimes_info);
    EXPECT_EQ(saved().garnet, 10'000 - first.value);
    EXPECT_EQ(owned(first.prop_id), before + first.amount);
    EXPECT_EQ(client.send(ArenaShopRequest{}).shop[0].status, ShopSlotRecord::kSoldOut);
    EXPECT_EQ(encode(client.send(ExpeditionShopRequest{})), encode(plunder)) << "the other shop is untouched";

    expectRefused(ShopBuyRequest{kArena, 1, 1}, ErrorCode::slotSoldOut);
    expectRefused(ShopBuyRequest{kArena, 9, 1}, ErrorCode::noSuchSlot);
    expectRefused(ShopBuyRequest{kArena, 0, 1}, ErrorCode::noSuchSlot);
    expectRefused(ShopBuyRequest{kArena, 2, 2}, ErrorCode::badRequest);
    expectRefused(ShopBuyRequest{3, 2, 1}, ErrorCode::badRequest);
    // Garnet was filled up above, so this refusal also shows that the arena's coin does not pay in
    // the plunder shop.
    edit([](Player& player) { player.survival = 0; });
    expectRefused(ShopBuyRequest{kPlunder, 1, 1}, ErrorCode::notEnoughCoins);
}

TEST_F(VeteranTest, RefreshesArePaidInDiamondsByTheDaysCountAndEndWithTheRows) {
    const Amount diamonds = saved().cash;
    const ExchangeShopInfo before = client.send(ExpeditionShopRequest{});
    const auto first = client.send(ShopRefreshRequest{kPlunder});
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.use, tables->findConsume(1)->shop_arena);
    EXPECT_NE(encode(first.shop), encode(before.shop));
    EXPECT_EQ(client.send(ShopRefreshRequest{kPlunder}).use, tables->findConsume(2)->shop_arena);
    EXPECT_EQ(saved().cash, diamonds - first.use - tables->findConsume(2)->shop_arena);
    EXPECT_EQ(client.send(ArenaShopRequest{}).count, 0) << "each shop counts its own";

    // Each refresh is priced by the row of its number in the day. With the count already at the
    // number of rows, the next one would need a row past the last.
    const int rows = static_cast<int>(tables->consume.size());
    edit([rows](Player& player) { player.limit.refresh_arena = rows; });
    expectRefused(ShopRefreshRequest{kArena}, ErrorCode::dailyLimit);
    // The count goes back to 0 so that the daily limit cannot be what refuses the next refresh.
    edit([](Player& player) {
        player.limit.refresh_arena = 0;
        player.cash = 1;
    });
    expectRefused(ShopRefreshRequest{kArena}, ErrorCode::notEnoughDiamonds);

    // A new day draws new goods and starts the count again.
    client.send(ShopBuyRequest{kPlunder, 1, 1});
    clock.advance(kSecondsPerDay);
    const ExchangeShopInfo tomorrow = client.send(ExpeditionShopRequest{});
    EXPECT_EQ(tomorrow.count, 0);
    // Slot 1 was bought just before the clock moved, so a status of 0 shows it on sale again.
    EXPECT_EQ(tomorrow.shop.at(0).status, 0);
}

TEST_F(ServerTest, TheShopsOpenWithTheirPlaces) {
    expectRefused(ArenaShopRequest{}, ErrorCode::levelTooLow);
    expectRefused(ShopRefreshRequest{kArena}, ErrorCode::levelTooLow);
    expectRefused(ShopBuyRequest{kArena, 1, 1}, ErrorCode::levelTooLow);
}

}  // namespace
}  // namespace velmora::server
