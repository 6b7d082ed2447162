#pragma once

#include "core/routes/route.h"

namespace velmora {

/// The recruitment screen.
struct RecruitRoutes {
    ScreenRoute<> RaffleLayer;
};

}  // namespace velmora
