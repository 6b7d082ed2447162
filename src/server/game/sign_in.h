#pragma once

#include "server/call.h"

namespace velmora::server {

/// The sign-in follows the activity day, which turns at midnight UTC; a new week starts on Monday.
void turnSignInDay(Call& call);

}  // namespace velmora::server
