/*
 * Counts mall purchases against a daily and an all-time limit. mallTotals holds every purchase,
 * while limit.shopnew holds the one number shown to the client and doubles as today's counter for
 * goods with a daily limit.
 */
#include "server/game/mall_counts.h"

#include <algorithm>
#include <limits>

namespace velmora::server {
namespace {

/// The count that the client sees for the goods: today's under a daily limit, else that of all time.
void show(Player& player, const BuyTimesRecord& record) {
    auto& shown = player.limit.shopnew;
    if (BuyTimesRecord* held = findBy(shown, &BuyTimesRecord::idx, record.idx)) {
        *held = record;
    } else {
        shown.push_back(record);
    }
}

int today(const Player& player, Id goodsId) {
    const BuyTimesRecord* record = findBy(player.limit.shopnew, &BuyTimesRecord::idx, goodsId);
    return record ? record->buytimes : 0;
}

int ofAllTime(const Player& player, Id goodsId) {
    const auto found = player.mallTotals.find(goodsId);
    return found == player.mallTotals.end() ? 0 : found->second;
}

}  // namespace

// A limit of 0 is no limit. With 3 of 5 bought today and 9 of 10 in all, the lesser rest, 1, is
// left.
int mallGoodsLeft(const Player& player, const MallGoodsConfig& goods) {
    int left = std::numeric_limits<int>::max();
    if (goods.daybuy_num > 0) left = std::min(left, goods.daybuy_num - today(player, goods.id));
    if (goods.total_num > 0) left = std::min(left, goods.total_num - ofAllTime(player, goods.id));
    return std::max(left, 0);
}

BuyTimesRecord countMallPurchase(Player& player, const MallGoodsConfig& goods, int count) {
    const int total = player.mallTotals[goods.id] += count;
    // today is read before show overwrites the entry it comes from.
    const BuyTimesRecord record{goods.id, goods.daybuy_num > 0 ? today(player, goods.id) + count : total};
    show(player, record);
    return record;
}

void showMallTotals(Call& call) {
    for (const auto& [goodsId, total] : call.player.mallTotals) {
        const MallGoodsConfig* goods = call.tables.findMallGoods(goodsId);
        // Goods with a daily limit are skipped, because today would take their total for purchases
        // of this day.
        if (goods && goods->daybuy_num == 0) show(call.player, {goodsId, total});
    }
}

}  // namespace velmora::server
