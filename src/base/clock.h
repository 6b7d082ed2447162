#pragma once

#include <atomic>
#include <cstdint>

#include "base/types.h"

namespace velmora {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

/// The wall clock of the device. It may be read from any thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMillis() const = 0;
    /// How far the local time zone is ahead of UTC.
    virtual int utcOffsetSeconds() const = 0;

    EpochSeconds now() const { return nowMillis() / 1000; }
    /// Seconds since local midnight at that moment.
    int secondsOfLocalDay(EpochSeconds time) const;
};

class SystemClock final : public Clock {
public:
    std::int64_t nowMillis() const override;
    int utcOffsetSeconds() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(EpochSeconds start, int utcOffset = 0) : _micros(start * kMicros), _utcOffset(utcOffset) {}

    std::int64_t nowMillis() const override { return _micros / 1000; }
    int utcOffsetSeconds() const override { return _utcOffset; }
    void advance(double seconds);
    void set(EpochSeconds time) { _micros = time * kMicros; }

private:
    static constexpr std::int64_t kMicros = 1'000'000;

    std::atomic<std::int64_t> _micros;
    int _utcOffset;
};

}  // namespace velmora
