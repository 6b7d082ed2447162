#pragma once

#include <vector>

#include "rules/squads.h"
#include "server/call.h"

namespace velmora::server {

/// Refuses a position that does not exist or that the player's level has not opened.
void requireOpenPosition(const Call& call, int pos);

/// Null when nobody of that squad stands there.
HeroPtr heroOn(const Player& player, int pos, int squad);
/// Puts the hero there. One who stood elsewhere in that squad changes places with whoever is there.
void station(Player& player, Id heroId, int pos, int squad);
/// Fills an empty arena squad from the campaign squad, as the arena screen shows it.
void seedArenaSquad(Player& player);

/// The six positions with their equipment and books.
SquadList dressedPositions(const Player& player);
/// The positions on which a hero of that squad stands. An empty arena squad is stood in for by the campaign squad.
std::vector<TeamPosition> teamOf(const Player& player, int squad);
/// The fight value of the campaign squad.
Amount powerOf(const GameData& tables, const Player& player);

}  // namespace velmora::server
