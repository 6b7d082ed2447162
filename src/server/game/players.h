#pragma once

#include <functional>

#include "server/call.h"

namespace velmora::server {

/// Loads a player, brings them up to the present, lets `work` change them and saves them. Refuses an unknown id.
void withPlayer(const World& world, Id uid, const std::function<void(Call&)>& work);
void savePlayer(const Call& call);

/// As the leaderboards will have it once the player is saved.
Standing standingOf(const Call& call);

}  // namespace velmora::server
