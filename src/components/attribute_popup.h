#pragma once

#include <vector>

#include "data/attr_text.h"

namespace velmora {

/// Lists a hero's attributes with what each of them does. Nothing while it is open already.
void SquadsEquipDetailLayerEntry(const std::vector<AttriEntry>& rows);
void SquadsEquipDetailLayerExit();

}  // namespace velmora
