#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The home screen. Its refreshes do nothing while it is not on show.
struct HomeRoutes {
    ScreenRoute<> MainLayer;

    void (*MainLayerUIInit)() = doNothing;
    void (*MainLayerLeftButtonInit)() = doNothing;
    void (*SetMainLayerNotice)() = doNothing;
    void (*MainLayerNewFunc)() = doNothing;
    void (*SetSummonHeroNotice)() = doNothing;

    /// Opens the popup in which diamonds buy gold.
    void (*onGoldHandClicked)() = notAvailable;
};

}  // namespace velmora
