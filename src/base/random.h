#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace velmora {

/// A small seeded generator (SplitMix64) that gives the same numbers on every machine. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t next() {
        std::uint64_t z = _state += 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    /// From `low` to `high`, both included.
    int between(int low, int high) {
        if (high <= low) return low;
        const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
        return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
    }

    /// From 0 up to, but never, 1.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double real(double low, double high) { return low + (high - low) * unit(); }
    bool chance(double probability) { return unit() < probability; }

    /// The list must not be empty.
    template <class List>
    auto& pick(List& list) {
        return list[next() % std::size(list)];
    }

    template <class List>
    void shuffle(List& list) {
        for (auto i = std::size(list); i > 1; --i) std::swap(list[i - 1], list[next() % i]);
    }

private:
    std::uint64_t _state;
};

}  // namespace velmora
