#pragma once

#include "modules/squads/position_tab.h"

namespace velmora {

/// The second tab of the squad screen: what each position wears.
void createEquipmentTab(const PositionTabParam& param);

}  // namespace velmora
