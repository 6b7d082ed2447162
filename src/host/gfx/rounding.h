#pragma once

#include <cmath>

namespace velmora {

/// As `std::lround`, halves away from zero, without a call to the library: a frame rounds thousands of places.
inline int nearestWhole(float value) {
    // From 2^23 on every float is whole, and the library answers for what an int cannot hold.
    constexpr float kAllWhole = 8388608;
    if (!(std::abs(value) < kAllWhole)) return static_cast<int>(std::lround(value));
    const int towardsZero = static_cast<int>(value);
    const float rest = value - static_cast<float>(towardsZero);  // Exact, as both are that near.
    return towardsZero + static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f);
}

}  // namespace velmora
