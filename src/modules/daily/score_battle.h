#pragma once

namespace velmora {

/// Opens the score battle over the daily copies, on the raid record that they hold.
void PveScoreBattleLayerEnter();
void PveScoreBattleLayerExit();

}  // namespace velmora
