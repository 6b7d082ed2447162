#pragma once

#include <array>
#include <vector>

#include "base/clock.h"
#include "rules/tables.h"

// The score battle's evening window and its prizes. Times are seconds of the local day.
namespace velmora {

inline constexpr int kRaidOpens = 21 * kSecondsPerHour;
/// The minute that begins here is the last in which a fight may start.
inline constexpr int kRaidLastMinute = kRaidOpens + 15 * kSecondsPerMinute;

constexpr bool isRaidTime(int secondsOfDay) {
    return secondsOfDay >= kRaidOpens && secondsOfDay < kRaidLastMinute + kSecondsPerMinute;
}

/// The ranks that share one prize.
struct RaidBand {
    static constexpr int kOpenEnd = -1;

    int start;
    int ene;
    Amount pages;
    PropCount goldCards;
    PropCount tonics;

    std::vector<PropCount> prize() const;
};

/// From rank 1 down.
inline constexpr std::array<RaidBand, 10> kRaidBands{{
    {1, 1, 20, {240003, 3}, {229003, 5}},
    {2, 2, 15, {240003, 2}, {229003, 5}},
    {3, 3, 10, {240003, 1}, {229003, 5}},
    {4, 10, 5, {240003, 1}, {229002, 5}},
    {11, 20, 0, {240002, 3}, {229002, 3}},
    {21, 50, 0, {240002, 2}, {229002, 2}},
    {51, 100, 0, {240002, 1}, {229001, 5}},
    {101, 200, 0, {240001, 3}, {229001, 3}},
    {201, 500, 0, {240001, 2}, {229001, 2}},
    {501, RaidBand::kOpenEnd, 0, {240001, 1}, {229001, 1}},
}};

std::vector<PropCount> raidPrize(int rank);

}  // namespace velmora
