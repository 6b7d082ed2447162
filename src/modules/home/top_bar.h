#pragma once

#include "host/scene/node.h"

namespace velmora {

/// Fills the home screen's top bar from the player record, and keeps it current until it is removed.
void bindTopBar(Node& bar);

}  // namespace velmora
