#pragma once

#include "server/call.h"

namespace velmora::server {

inline constexpr Amount kArenaStartingScore = 1000;

/// Refuses below the arena's level. The first visit puts the player on the board.
void enterArena(Call& call);
/// Adds to the score, and tells everyone of a new place near the top.
void climbArena(Call& call, Amount points);
/// Up to three players near the player's own score, the strongest first.
void drawOpponents(Call& call);
/// The defender loses what the attacker gained, down to 0.
void loseDefence(const World& world, Id defender, Amount points);
/// The daily reward of the rank that the player holds as the day `endedDay` ends. Nothing without a rank.
void payArenaRank(Call& call, std::int64_t endedDay);

}  // namespace velmora::server
