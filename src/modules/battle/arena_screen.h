#pragma once

namespace velmora {

/// The screen of arena fights, plunder fights and replays; PvpBattleContext says which.
void BattlePvpLayerEnter();
/// Clears the arena settlement as well.
void BattlePvpLayerExit();

/// Opens the arena in place of the battle, with the home screen behind it.
void returnToArena();

}  // namespace velmora
