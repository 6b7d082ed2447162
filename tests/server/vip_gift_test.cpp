/*
 * Buys one VIP gift with exactly its price in hand, then provokes each refusal by changing one
 * condition at a time.
 */
#include "rules/api/gifts.h"
#include "server/game/inventory.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

using VipGiftTest = ServerTest;

TEST_F(VipGiftTest, AGiftIsSoldOnceFromItsLevelForItsPrice) {
    const VipGiftConfig& fourth = tables->vipgift.at(3);
    edit([&](Player& player) {
        player.vip = 4;
        player.cash = fourth.price;
    });
    const auto reply = client.send(VipGiftRequest{4});
    // The reply carries the price paid, while the saved balance drops to 0.
    EXPECT_EQ(reply.cash, fourth.price);
    EXPECT_EQ(saved().cash, 0);
    EXPECT_EQ(saved().vip_gift, std::vector<int>{4});
    EXPECT_EQ(reply.prop.size(), fourth.prop.size());
    for (const PropAmount& item : fourth.prop) EXPECT_EQ(owned(item.prop_id), item.amount);

    // Ample cash keeps a lack of money from being the reason for the next four refusals.
    edit([](Player& player) { player.cash = 100'000; });
    expectRefused(VipGiftRequest{4}, ErrorCode::alreadyBought);
    expectRefused(VipGiftRequest{5}, ErrorCode::vipTooLow);
    expectRefused(VipGiftRequest{0}, ErrorCode::notForSale);
    expectRefused(VipGiftRequest{13}, ErrorCode::notForSale);
    // Gift 3 is within level 4 and not yet bought, so only the empty balance stands in its way.
    edit([](Player& player) { player.cash = 0; });
    expectRefused(VipGiftRequest{3}, ErrorCode::notEnoughDiamonds);
}

}  // namespace
}  // namespace velmora::server
