#pragma once

namespace velmora {

/// Offers the player's books for one book slot of a position. Nothing while it is open already.
void SquadsBookSelectLayerEntry(int pos, int slot);

}  // namespace velmora
