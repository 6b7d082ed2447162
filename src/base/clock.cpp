/*
 * Works out the local time of day from epoch seconds, and reads or moves the clocks behind it.
 */
#include "base/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace velmora {

int Clock::secondsOfLocalDay(EpochSeconds time) const {
    const auto seconds = static_cast<int>((time % kSecondsPerDay + utcOffsetSeconds()) % kSecondsPerDay);
    // The remainder keeps its sign: time 3600 with offset -7200 gives -3600, which becomes 82800,
    // an hour before midnight.
    return seconds < 0 ? seconds + kSecondsPerDay : seconds;
}

std::int64_t SystemClock::nowMillis() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int SystemClock::utcOffsetSeconds() const {
    const std::time_t time = now();
    std::tm local{};
    localtime_r(&time, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void ManualClock::advance(double seconds) { _micros += std::llround(seconds * kMicros); }

}  // namespace velmora
