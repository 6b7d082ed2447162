#include "core/server_time.h"

#include <algorithm>

#include "base/clock.h"
#include "base/scope.h"

namespace velmora {

void ServerTime::init(EpochSeconds time) {
    serverTime = time;
    _deviceBaseMillis = use<Clock>().nowMillis();
    _deviceBase = _deviceBaseMillis / 1000;
}

// A beat comes a frame early or late, so the seconds are rounded.
std::int64_t ServerTime::secondsUntil(std::int64_t moment) const {
    return std::max<std::int64_t>(0, (moment - serverNowTimeMS() + 500) / 1000);
}

std::int64_t ServerTime::serverNowTimeMS() const {
    return serverTime * 1000 + use<Clock>().nowMillis() - _deviceBaseMillis;
}

EpochSeconds ServerTime::now() const { return serverTime + use<Clock>().now() - _deviceBase; }

}  // namespace velmora
