#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The tag of the weekly sign-in on the UI layer.
inline constexpr int SIGNIN_LAYER_TAG = 9999;

/// How the recharge store opens: 0 on its list of packs, 1 on the VIP privileges.
struct ShopMainParam {
    int startIndex = 0;
};

struct MallParam {
    /// 1 items, 2 VIP packs, 3 gift packs.
    int selectIndex = 1;
};

/// The recharge store, the mall, the weekly sign-in, the VIP gifts and the supply exchange.
struct ShopRoutes {
    ScreenRoute<ShopMainParam> ShopMainLayer;
    ScreenRoute<MallParam> MallLayer;
    /// Shows the player record's `week` on the UI layer, under SIGNIN_LAYER_TAG.
    void (*SignInLayerEnter)() = notAvailable;
    /// The VIP gifts, a full screen that leads back to the home screen.
    ScreenRoute<> VipGiftLayer;
    /// Asks the server for its exchange recipes, and once it has them switches to the supply exchange.
    void (*openSupplyExchange)() = notAvailable;
};

}  // namespace velmora
