#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The activity centre and the activities with icons of their own.
struct ActivityRoutes {
    /// Hands every activity's model to `ActivityCenterData::registerModel`.
    void (*registerActivityModels)() = doNothing;
    /// Counts diamond draws for the summon ranking.
    void (*onRaffleHero)(int times) = doNothing;

    // Each opens over the home screen.
    /// The activity of that type comes first; 0 for none in particular.
    void (*ActivityCenterLayerEnter)(int entryType) = notAvailable;
    void (*ActivityFirstChargeLayerEnter)() = notAvailable;
    void (*ActivityEverydayChargeLayerEnter)() = notAvailable;
    void (*ActivityMonthLoginLayerEnter)() = notAvailable;
    void (*ActivityShakeDiamondLayerEnter)() = notAvailable;
    void (*ActivityQuorOmbrelLayerEnter)() = notAvailable;
    void (*ChestLayerEnter)() = notAvailable;
};

}  // namespace velmora
