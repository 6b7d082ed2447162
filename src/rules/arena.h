#pragma once

#include <array>

#include "base/types.h"

namespace velmora {

inline constexpr int kArenaFightsPerDay = 10;
inline constexpr int kArenaFightGapSeconds = 10;
inline constexpr int kArenaPurchaseVip = 3;
inline constexpr int kArenaPurchasesPerDay = 10;
inline constexpr Amount kArenaFightDiamonds = 10;

/// What the ranks from `start` to `ene` are paid.
struct ArenaRewardBand {
    static constexpr int kNoEnd = -1;

    int start = 0;
    int ene = 0;
    Amount v1 = 0;  // Arena coin each day.
    Amount v2 = 0;  // Gold each day.
    Amount v3 = 0;  // Arena coin on Sunday.
};

inline constexpr std::array<ArenaRewardBand, 10> kArenaRewards{{
    {5001, ArenaRewardBand::kNoEnd, 40, 4000, 80},
    {2001, 5000, 80, 8000, 160},
    {1001, 2000, 120, 12000, 240},
    {501, 1000, 160, 16000, 320},
    {101, 500, 200, 20000, 400},
    {21, 100, 250, 25000, 500},
    {4, 20, 300, 30000, 600},
    {3, 3, 350, 35000, 700},
    {2, 2, 400, 40000, 800},
    {1, 1, 500, 50000, 1000},
}};

/// Null for a player without a rank.
constexpr const ArenaRewardBand* arenaRewardOf(int rank) {
    for (const ArenaRewardBand& band : kArenaRewards) {
        if (rank >= band.start) return &band;
    }
    return nullptr;
}

}  // namespace velmora
