#pragma once

#include "server/call.h"

namespace velmora::server {

/// Counts a purchase of mall goods, and tells what the client's `limit.shopnew` now holds for them.
BuyTimesRecord countMallPurchase(Player& player, const MallGoodsConfig& goods, int count);
/// How many more may be bought now: the least that the day and the total allow.
int mallGoodsLeft(const Player& player, const MallGoodsConfig& goods);
/// Puts the counts of all time back into `limit.shopnew` after the day's counters were emptied.
void showMallTotals(Call& call);

}  // namespace velmora::server
