#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "rules/api/activities.h"
#include "rules/api/activity_list.h"
#include "server/game/activities.h"

// What each timed activity offers the player now, as "gift/info" lists it and as its claims check it.
namespace velmora::server {

inline constexpr int kTierNotReached = 0;
inline constexpr int kTierClaimable = 1;
inline constexpr int kTierClaimed = 2;

/// 0 not reached, 1 claimable, 2 claimed.
int tierStatus(const Call& call, int type, const ActivityWindow& window, std::int64_t key);

/// Each giftconf row of the type, lowest `value` first, with its status.
std::vector<std::pair<std::int64_t, int>> tierStatuses(const Call& call, int type, const ActivityWindow& window);
/// Grants a tier that is reached and not claimed, named by its threshold, and marks it claimed.
RewardList claimReachedTier(Call& call, int type, const ActivityWindow& window, std::int64_t idx);

/// The thirty-day login: one day for each of its giftconf rows, in the order of their days.
Rows<GiftConfig> monthLoginDays(const Call& call);
MonthLoginState monthLoginState(const Call& call, const ActivityWindow& window);

/// The slot machine. Its window is its three days; it stays listed until it is paid, at most a week after them, and
/// not after them when all three were missed.
ShakeDiamondState shakeState(const Call& call, const ActivityWindow& window);
bool isShakeListed(const Call& call, const ActivityWindow& window, const ShakeDiamondState& state);
/// Day 3 is over or pulled, not every day was missed, and nothing was paid yet.
bool mayBePaid(const ShakeDiamondState& state);

/// The shelter's windows of the present activity day, and the energy that each gives once. What was taken is kept by
/// the day, whatever the calendar's window.
inline constexpr Amount kShelterEnergy = 60;
std::vector<ShelterWindow> shelterWindows(EpochSeconds now);
ShelterState shelterState(const Call& call);

/// Every activity whose time it is, in the order of the calendar.
std::vector<ActivityEntry> listActivities(const Call& call);

}  // namespace velmora::server
