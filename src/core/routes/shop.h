#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The tag of the weekly sign-in on the UI layer.
inline constexpr int SIGNIN_LAYER_TAG = 9999;

/// How the recharge store opens: 0 on its list of packs, 1 on the VIP privileges.
struct ShopMainParam {
    int startIndex = 0;
};

/// The recharge store, the mall and the weekly sign-in.
struct ShopRoutes {
    ScreenRoute<ShopMainParam> ShopMainLayer;
    ScreenRoute<> MallLayer;
    /// Shows the player record's `week` on the UI layer, under SIGNIN_LAYER_TAG.
    void (*SignInLayerEnter)() = notAvailable;
};

}  // namespace velmora
