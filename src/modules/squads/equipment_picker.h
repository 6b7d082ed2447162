#pragma once

namespace velmora {

/// Offers the player's pieces for one equipment slot of a position. Nothing while it is open already.
void SquadsEquipChangeLayerEntry(int pos, int slot);

}  // namespace velmora
