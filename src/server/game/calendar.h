#pragma once

#include <cstdint>

#include "server/call.h"

namespace velmora::server {

/// Days since the epoch, and seconds since midnight, in the server's time zone.
std::int64_t serverDay(EpochSeconds time);
int secondsOfServerDay(EpochSeconds time);

/// Applies all that time has brought since the player was last seen: energy, skill points and a new day.
void catchUp(Call& call);

}  // namespace velmora::server
