#pragma once

#include <cstdint>

#include "base/types.h"

namespace velmora {

/// The server's clock: its time at login plus the device's seconds since.
class ServerTime {
public:
    void init(EpochSeconds time);
    EpochSeconds now() const;
    /// To the millisecond, for what counts down to a moment.
    std::int64_t serverNowTimeMS() const;
    /// A moment that far ahead, in server milliseconds, and the whole seconds left until it: a countdown reads the
    /// time left off the clock at each beat, so that no pause, speed-up or stall moves it.
    std::int64_t momentIn(std::int64_t seconds) const { return serverNowTimeMS() + seconds * 1000; }
    std::int64_t secondsUntil(std::int64_t moment) const;

    /// The server's time at login.
    EpochSeconds serverTime = 0;

private:
    EpochSeconds _deviceBase = 0;
    std::int64_t _deviceBaseMillis = 0;
};

}  // namespace velmora
