#pragma once

namespace velmora {

class Node;

/// The first time the home screen shows in a run, makes what the screens that open from it show first and take long to
/// make, so that their first frames need not: the frames and pictures that their routes name, and the menus' backdrop.
void readyWhatOpensNext(Node& view);

}  // namespace velmora
