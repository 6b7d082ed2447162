#pragma once

#include "rules/tables.h"

namespace velmora {

/// Tells where a hero's cards are found; `total` is what the next step takes. Nothing while the popup is open.
void HeroEquipSourceLayerEntry(const HeroConfig& heroCfg, Amount total);
void HeroEquipSourceLayerExit();

}  // namespace velmora
