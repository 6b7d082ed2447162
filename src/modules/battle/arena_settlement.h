#pragma once

namespace velmora {

/// Shows and credits PvpCombatData, the reward of a won arena fight. A touch leads back to the arena.
void CombatPvpSettleLayerEnter();

}  // namespace velmora
