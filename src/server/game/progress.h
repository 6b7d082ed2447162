#pragma once

#include "rules/api/home.h"
#include "server/call.h"

namespace velmora::server {

/// `guide_new` once every function has been introduced.
inline constexpr int kAllIntroductions = (1 << 24) - 1;

/// How much more energy the player can hold.
Amount energyRoom(const Player& player);

/// Gives player experience, with all that a new level brings: energy, quests and cities.
PlayerExpGain gainExperience(Call& call, Amount exp);

/// Records the end of each big step of the guide whose task the player has done.
void followGuide(Player& player);

}  // namespace velmora::server
