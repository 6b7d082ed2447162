#pragma once

namespace velmora {

void wireShopRoutes();

}  // namespace velmora
