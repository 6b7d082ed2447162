/*
 * Turns a paid cash pack into diamonds, VIP level and month card days, and builds the pack list
 * and pay state that report them. paidPacks remembers which packs were bought, which decides the
 * bonus both shown and credited.
 */
#include "server/game/payments.h"

#include <algorithm>

#include "rules/broadcast_frame.h"
#include "rules/lists.h"
#include "server/game/recharge_activities.h"
#include "server/game/sync.h"

namespace velmora::server {
namespace {

bool hasOnceOnlyBonus(const Player& player, const CashPack& pack) {
    return pack.id != CashPack::kMonthCard && !contains(player.paidPacks, pack.id);
}

/// The highest level whose total the player has reached.
int vipLevelOf(const Call& call, Amount paid) {
    int level = 0;
    // Levels are climbed one by one until a row is missing or its total is not reached. With
    // totals of 100, 300 and 500, a paid sum of 350 gives level 2.
    for (const VipRow* next = call.tables.findVip(1); next && paid >= next->cash; next = call.tables.findVip(level + 1))
        ++level;
    return level;
}

}  // namespace

const CashPack* findPack(const Policy& policy, Id packId) {
    const auto pack = std::ranges::find(policy.packs, packId, &CashPack::id);
    return pack == policy.packs.end() ? nullptr : &*pack;
}

std::vector<CashPack> cashListOf(const Call& call) {
    std::vector<CashPack> list = call.policy.packs;
    for (CashPack& pack : list) {
        pack.state = hasOnceOnlyBonus(call.player, pack) ? 1 : 0;
        if (pack.id == CashPack::kMonthCard) pack.vip_card_time = call.player.vip_card_time;
    }
    return list;
}

PayState payStateOf(const Call& call) {
    const Player& player = call.player;
    return {.vip_card_time = player.vip_card_time,
            .cash = player.cash,
            .pay_cash_count = player.pay_cash_count,
            .vip = player.vip,
            .cashlist = cashListOf(call)};
}

bool maySell(const Player& player, const CashPack& pack) {
    // The month card is sold again only once few enough days are left on it.
    return pack.id != CashPack::kMonthCard || player.vip_card_time <= CashPack::kMonthCardRenewalDays;
}

Amount creditPayment(Call& call, const CashPack& pack) {
    Player& player = call.player;
    // Must come before the pack joins paidPacks. A pack of 100 with 10 extra gives 200 the first
    // time and 110 later, yet adds 100 to pay_cash_count each time, as bonuses do not count
    // towards VIP.
    const Amount bonus = hasOnceOnlyBonus(player, pack) ? pack.cash : pack.extra_cash;
    player.cash += pack.cash + bonus;
    player.pay_cash_count += pack.cash;
    countPaymentInActivities(call, pack.price);
    if (!contains(player.paidPacks, pack.id)) player.paidPacks.push_back(pack.id);

    // The level never falls, even if the paid total alone would give a lower one.
    const int reached = std::max(player.vip, vipLevelOf(call, player.pay_cash_count));
    if (reached > player.vip) call.announce({.p = TCP_EVENT_ANC_VIPUP, .level = reached});
    player.vip = reached;

    if (pack.id == CashPack::kMonthCard) {
        // Days are added to those left, so renewing early loses none.
        player.vip_card_time += kMonthCardDays;
        markUnsynced(player, NotificationAction::MONTHLY_CARD_STATE);
        markUnsynced(player, NotificationAction::TASK);
    }
    return pack.cash + bonus;
}

}  // namespace velmora::server
