#pragma once

#include "modules/squads/position_tab.h"

namespace velmora {

/// The third tab of the squad screen: the skill books of each position.
std::shared_ptr<ScreenPage> createBooksTab(DrevokUIBase& squads, const PositionTabParam& param);

}  // namespace velmora
