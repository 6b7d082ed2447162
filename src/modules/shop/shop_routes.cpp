#include "modules/shop/shop_routes.h"

#include "core/routes/shop.h"
#include "modules/shop/mall_screen.h"

namespace velmora {

void wireShopRoutes() {
    auto& routes = use<ShopRoutes>();
    routes.MallLayer = {MallLayerExit, MallLayerEnter};
}

}  // namespace velmora
