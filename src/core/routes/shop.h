#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The recharge store and the mall.
struct ShopRoutes {
    ScreenRoute<> ShopMainLayer;
};

}  // namespace velmora
