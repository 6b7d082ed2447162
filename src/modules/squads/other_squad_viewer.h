#pragma once

#include <string>
#include <vector>

#include "rules/records.h"

namespace velmora {

/// Shows another player's squad, in the order of the list. Nothing while it is open already.
void OtherSquadsHeroShowLayerEntry(const std::vector<TeamPosition>& squadData, const std::string& playerName);

}  // namespace velmora
