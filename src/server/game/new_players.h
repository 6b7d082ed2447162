#pragma once

#include "server/call.h"

namespace velmora::server {

/// Saves a new player, who starts where the policy says, and gives their id.
Id addPlayer(const World& world);

/// Replaces all progress with that of a seasoned player who has something to do on every screen.
void makeVeteran(Call& call);

/// The survivors of graded strength who fill the leaderboards, the arena and the dungeon of a new save.
void addMadeUpPlayers(const World& world);

}  // namespace velmora::server
