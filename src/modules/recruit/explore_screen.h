#pragma once

#include "base/types.h"

namespace velmora {

void ExploreLayerEnter();
void ExploreLayerExit();
/// Loads the field from the server, then swaps to the game. A refusal leaves the screen that shows.
void openExplore();
/// Plays the ten rewards of the latest bomb again, when the game shows.
void onExploreLayerTestBtnClicked();

}  // namespace velmora
