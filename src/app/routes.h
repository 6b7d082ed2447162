#pragma once

namespace velmora {

/// Fills the route tables of core/routes for this run.
void wireRoutes();

}  // namespace velmora
