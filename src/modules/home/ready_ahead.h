#pragma once

#include "core/routes/shown_first.h"

namespace velmora {

class Node;

/// What the home screen readies: the menus' backdrop, as large as the window, and what each screen that opens from it
/// names in its route.
ShownFirst whatOpensNext(Size window);

/// The first time the home screen shows in a run, makes what the screens that open from it show first and take long to
/// make, so that their first frames need not: the frames and pictures that their routes name, and the menus' backdrop.
void readyWhatOpensNext(Node& view);

}  // namespace velmora
