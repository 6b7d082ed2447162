#pragma once

#include "base/types.h"

namespace velmora {

/// Shows an owned hero's figures and skills. Nothing while it is open already.
void HeroDetailLayerEntry(Id heroId);

}  // namespace velmora
