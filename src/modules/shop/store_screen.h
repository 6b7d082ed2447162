#pragma once

#include "core/routes/shop.h"

namespace velmora {

/// Does nothing while the store is open.
void ShopMainLayerEnter(const ShopMainParam& param = {});
void ShopMainLayerExit();

}  // namespace velmora
