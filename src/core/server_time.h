#pragma once

#include <cstdint>

#include "base/types.h"

namespace velmora {

/// The server's clock: its time at login plus the device's seconds since.
class ServerTime {
public:
    void init(EpochSeconds time);
    EpochSeconds now() const;
    std::int64_t serverNowTimeMS() const { return now() * 1000; }

    /// The server's time at login.
    EpochSeconds serverTime = 0;

private:
    EpochSeconds _deviceBase = 0;
};

}  // namespace velmora
