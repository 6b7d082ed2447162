#pragma once

#include <vector>

#include "server/call.h"

namespace velmora::server {

/// Has the next notification sync carry the present value of that NotificationAction.
/// The red dots (mail, friends, guard, explore) take theirs from the player's `notification.list`.
void markUnsynced(Player& player, int action);

/// The entries of one sync; they count as delivered.
std::vector<NotificationEntry> takeUnsynced(Player& player);

/// A minute, or less when the server's day or the activity day ends sooner.
int secondsToNextSync(EpochSeconds now);

}  // namespace velmora::server
