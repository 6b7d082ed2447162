/*
 * Declares how the world map opens and closes and joins the routes.
 */
#pragma once

#include "core/routes/campaign.h"

namespace velmora {

void WorldMapLayerEnter(const WorldMapParam& param);
void WorldMapLayerExit();

void wireCampaignRoutes();

}  // namespace velmora
