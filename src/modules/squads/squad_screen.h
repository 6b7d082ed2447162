/*
 * Opens and closes the squads screen and fills in the squad routes.
 */
#pragma once

#include "core/routes/squads.h"

namespace velmora {

void SquadsLayerEnter(const SquadsParam& param);
void SquadsLayerExit();

void wireSquadRoutes();

}  // namespace velmora
