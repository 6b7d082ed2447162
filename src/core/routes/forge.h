#pragma once

#include "core/routes/route.h"

namespace velmora {

struct IntensifyParam {
    /// 1 strengthen, 2 transfer, 3 refine.
    int selectIndex = 1;
};

/// The forge and the library of skill books.
struct ForgeRoutes {
    ScreenRoute<IntensifyParam> IntensifyLayer;
    ScreenRoute<> BookIntensifyLayer;
};

}  // namespace velmora
