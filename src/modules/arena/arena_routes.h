#pragma once

namespace velmora {

/// Fills ArenaRoutes: the arena, its shops and the leaderboards.
void wireArenaRoutes();

}  // namespace velmora
