#pragma once

#include "base/types.h"

namespace velmora {

// Both take the owned id of an item.

/// Lets the player sell some of it for gold.
void SalePropAlert(Id propId);
/// Asks before a piece of equipment is broken down.
void DecomposeSingleEquip(Id propId);

}  // namespace velmora
