#pragma once

namespace velmora {

void DailyPassLayerEnter();
/// Closes the screen with all that lies over it.
void DailyPassLayerExit();

void wireDailyRoutes();

}  // namespace velmora
