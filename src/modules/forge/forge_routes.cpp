#include "modules/forge/forge_routes.h"

#include "core/routes/forge.h"

namespace velmora {

void wireForgeRoutes() {
    [[maybe_unused]] auto& routes = use<ForgeRoutes>();
}

}  // namespace velmora
