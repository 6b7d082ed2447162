#pragma once

#include "base/types.h"

namespace velmora {

/// Set while the player follows a hero's missing equipment or cards to the stage that drops them; else all 0.
struct SourceMarkers {
    int EquipChoosedPosition = 0;
    Id EquipGuidePvepassId = 0;
    Id HeroCardGuidePvepassId = 0;
};

}  // namespace velmora
