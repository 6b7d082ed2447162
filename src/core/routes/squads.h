#pragma once

#include "core/routes/route.h"

namespace velmora {

struct SquadsParam {
    /// 1 positions, 2 equipment, 3 books.
    int selectIndex = 1;
    /// The position to show on the equipment and books tabs; 0 for none in particular.
    int heroSelectIndex = 0;
};

/// The squad screen.
struct SquadRoutes {
    ScreenRoute<SquadsParam> SquadsLayer;
};

}  // namespace velmora
