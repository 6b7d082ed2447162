#pragma once

#include <functional>

#include "components/tile_list.h"
#include "core/routes/campaign.h"

namespace velmora {

/// Stands for the recruitment screen among the ids of stages.
inline constexpr Id kRecruitmentSource = 0;

/// A list of the places where an item is found. A tap on an open stage opens its panel, with a battle that leads back
/// to the hero screen; a tap on the recruitment row runs `recruit`.
TileList<Id>& createSourceList(Node& container, int pveType, int stagePanelPriority,
                               std::function<void()> recruit = {});

}  // namespace velmora
