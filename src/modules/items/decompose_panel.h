#pragma once

namespace velmora {

/// The panel that breaks down all spare equipment of the ticked qualities.
void EquipDecomposeLayerEntry();
void EquipDecomposeLayerExit();

}  // namespace velmora
