#pragma once

namespace velmora {

/// Shows and applies CombatData, the result of a won stage. One tap completes the show, and the next leads back to
/// where the battle was entered from.
void CombatSettleLayerEnter();

}  // namespace velmora
