#pragma once

namespace velmora {

/// The activity centre, the activities' icons and the registry of their models.
void wireActivityRoutes();

}  // namespace velmora
