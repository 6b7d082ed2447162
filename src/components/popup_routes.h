#pragma once

namespace velmora {

/// Lets the models open the common popups.
void wirePopupRoutes();

}  // namespace velmora
