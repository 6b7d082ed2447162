/*
 * Opens and closes the warehouse, and fills in the item routes.
 */
#pragma once

#include "core/routes/items.h"

namespace velmora {

void WareHouseLayer_V2Enter(const WareHouseParam& param);
void WareHouseLayer_V2Exit();

void wireItemRoutes();

}  // namespace velmora
