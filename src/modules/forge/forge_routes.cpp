/*
 * Connects the forge's enter, exit and first-shown functions to the shared ForgeRoutes, then has
 * the library add its own pair.
 */
#include "modules/forge/forge_routes.h"

#include "core/routes/forge.h"
#include "modules/forge/intensify_layer.h"
#include "modules/forge/library_screen.h"

namespace velmora {

void wireForgeRoutes() {
    auto& routes = use<ForgeRoutes>();
    routes.IntensifyLayer = {IntensifyLayerExit, IntensifyLayerEnter};
    routes.shownFirst = intensifyLayerShownFirst;
    wireLibraryRoutes(routes);
}

}  // namespace velmora
