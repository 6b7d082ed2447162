#pragma once

#include "core/routes/shop.h"

namespace velmora {

/// Does nothing while the store is open.
void ShopMainLayerEnter(const ShopMainParam& param = {});
void ShopMainLayerExit();

/// The store's part of the area's routes.
void wireStoreRoutes(ShopRoutes& routes);

}  // namespace velmora
