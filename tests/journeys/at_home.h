#pragma once

#include "core/popup_stack.h"
#include "drive/driver.h"

namespace velmora {

/// The home screen shows with nothing over it.
inline bool atHome(const Driver& game) { return game.canTap("main_helicopterButton") && Current_popup_layer() == 0; }

}  // namespace velmora
