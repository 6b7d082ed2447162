#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The activity centre and the activities with icons of their own.
struct ActivityRoutes {
    /// Hands every activity's model to `ActivityCenterData::registerModel`.
    void (*registerActivityModels)() = doNothing;
};

}  // namespace velmora
