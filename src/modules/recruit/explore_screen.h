#pragma once

#include "base/types.h"

namespace velmora {

void ExploreLayerEnter();
void ExploreLayerExit();
/// Loads the field from the server, then swaps to the game. A refusal leaves the screen that shows.
void openExplore();
// What the game's requests do to the player happens whether or not the game still shows; the show then follows.
/// A shot at that undead, or at nobody with 0.
bool requestShot(Id targetId);
bool requestBomb();
bool requestBuyBullets(Amount count);

/// Plays the ten rewards of the latest bomb again, when the game shows.
void onExploreLayerTestBtnClicked();

}  // namespace velmora
