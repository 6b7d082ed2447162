#pragma once

namespace velmora {

/// The arena's rules, with the reward of that rank and the table of all the bands. 0 is no rank.
void WarRulesLayerEnter(int rank);

}  // namespace velmora
