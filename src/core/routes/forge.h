#pragma once

#include "base/types.h"
#include "core/routes/route.h"

namespace velmora {

struct IntensifyParam {
    /// 1 strengthen, 2 transfer, 3 refine.
    int selectIndex = 1;
    /// The owned id of the piece to start with; 0 for none in particular.
    Id propId = 0;
};

struct BookIntensifyParam {
    /// The owned id of the book to feed; 0 for none in particular.
    Id bookId = 0;
};

/// The forge and the library of skill books.
struct ForgeRoutes {
    ScreenRoute<IntensifyParam> IntensifyLayer;
    ScreenRoute<BookIntensifyParam> BookIntensifyLayer;
};

}  // namespace velmora
