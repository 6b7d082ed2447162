#pragma once

namespace velmora {

/// Fills ForgeRoutes: the forge and the library of skill books.
void wireForgeRoutes();

}  // namespace velmora
