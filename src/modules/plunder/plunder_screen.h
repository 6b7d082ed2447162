/*
 * Declares how the dungeon screen is opened, closed and routed.
 */
#pragma once

#include "core/routes/plunder.h"

namespace velmora {

void PlunderLayerEnter(const PlunderParam& param);
void PlunderLayerExit();

void wirePlunderRoutes();

}  // namespace velmora
