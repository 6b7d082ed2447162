#pragma once

#include "base/types.h"
#include "core/routes/route.h"
#include "core/routes/shown_first.h"

namespace velmora {

struct IntensifyParam {
    /// 1 strengthen, 2 transfer, 3 refine.
    int selectIndex = 1;
    /// The owned id of the piece to start with; 0 for none in particular.
    Id propId = 0;
};

struct BookIntensifyParam {
    /// 1 devour, 2 shelf, 3 exchange.
    int selectIndex = 1;
    /// The owned id of the book to feed first; 0, or a book that the player does not own, for none.
    Id bookId = 0;
};

/// The forge and the library of skill books.
struct ForgeRoutes {
    ScreenRoute<IntensifyParam> IntensifyLayer;
    ScreenRoute<BookIntensifyParam> BookIntensifyLayer;
    /// What the forge shows first, for the home screen to make ahead, once a run.
    ShownFirst (*shownFirst)() = doNothing;
};

}  // namespace velmora
