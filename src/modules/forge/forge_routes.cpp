#include "modules/forge/forge_routes.h"

#include "modules/forge/intensify_layer.h"

namespace velmora {

void wireForgeRoutes() {
    auto& routes = use<ForgeRoutes>();
    routes.IntensifyLayer = {IntensifyLayerExit, IntensifyLayerEnter};
}

}  // namespace velmora
