#pragma once

#include "rules/api/activities.h"
#include "server/game/activities.h"

// The activities that payments and diamonds drive: the growth fund, the first and the daily recharge, the seven-day
// login. The turntable has a file of its own.
namespace velmora::server {

/// Applies a confirmed payment to every activity that counts it. The one caller, `creditPayment`, runs once for each
/// payment, in the transaction that credits it.
void countPaymentInActivities(Call& call, double price);

GrowthFundState growthFundState(const Call& call, const ActivityWindow& window);
/// Nullopt once the gift is claimed.
std::optional<FirstRechargeState> firstRechargeState(const Call& call, const ActivityWindow& window);
DailyRechargeState dailyRechargeState(const Call& call, const ActivityWindow& window);
/// The account's day of the window, from 1.
int weeklyLoginDay(const Call& call, const ActivityWindow& window);
WeeklyLoginState weeklyLoginState(const Call& call, const ActivityWindow& window);
/// The seven-day login's claims are kept as day * 10 + gift.
std::int64_t weeklyGiftKey(int day, Amount gift);

}  // namespace velmora::server
