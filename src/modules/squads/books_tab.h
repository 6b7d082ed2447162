#pragma once

#include "modules/squads/position_tab.h"

namespace velmora {

/// The third tab of the squad screen: the skill books of each position.
void createBooksTab(const PositionTabParam& param);

}  // namespace velmora
