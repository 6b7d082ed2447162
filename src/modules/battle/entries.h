#pragma once

namespace velmora {

/// Fills BattleRoutes with the three ways into a battle.
void wireBattleRoutes();

}  // namespace velmora
