#include "app/startup.h"

#include "core/layers.h"

namespace velmora {

void startGame() { buildLayerStack(); }

}  // namespace velmora
