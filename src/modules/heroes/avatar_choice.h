#pragma once

namespace velmora {

/// Lets the player pick the head of an owned hero as their avatar.
void ChooseHeroHeadIconLayerEnter();
void ChooseHeroHeadIconLayerExit();

}  // namespace velmora
