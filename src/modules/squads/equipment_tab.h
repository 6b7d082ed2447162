#pragma once

#include "modules/squads/position_tab.h"

namespace velmora {

/// The second tab of the squad screen: what each position wears.
std::shared_ptr<ScreenPage> createEquipmentTab(DrevokUIBase& squads, const PositionTabParam& param);

}  // namespace velmora
