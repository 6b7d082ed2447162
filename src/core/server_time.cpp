#include "core/server_time.h"

#include "base/clock.h"
#include "base/scope.h"

namespace velmora {

void ServerTime::init(EpochSeconds time) {
    serverTime = time;
    _deviceBase = use<Clock>().now();
}

EpochSeconds ServerTime::now() const { return serverTime + use<Clock>().now() - _deviceBase; }

}  // namespace velmora
