#pragma once

#include <vector>

#include "rules/api/payment.h"
#include "server/call.h"

namespace velmora::server {

inline constexpr int kMonthCardDays = 30;

/// Null for a pack that is not sold.
const CashPack* findPack(const Policy& policy, Id packId);
/// What the store lists for this player: the once-only bonus of each pack while it is open, the month card's days.
std::vector<CashPack> cashListOf(const Call& call);
PayState payStateOf(const Call& call);
/// Whether the player may pay for the pack now.
bool maySell(const Player& player, const CashPack& pack);

/// Gives the player what a confirmed payment for the pack buys; the one place where a payment becomes diamonds.
/// Tells the diamonds given: the pack's and its bonus.
Amount creditPayment(Call& call, const CashPack& pack);

}  // namespace velmora::server
