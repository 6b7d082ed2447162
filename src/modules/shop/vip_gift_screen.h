#pragma once

namespace velmora {

/// Points the screen at the gift table. An opener calls it before the entry.
void setDataFromServerVGL();
/// The VIP gifts: a full screen on the UI layer, whose Back leads to the home screen.
void VipGiftLayerEnter();
void VGLLayerExit();

}  // namespace velmora
