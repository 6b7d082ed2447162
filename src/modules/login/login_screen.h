#pragma once

namespace velmora {

/// Forgets the last player, shows the login screen and starts the edition's sign-in.
void LoginLayerEnter();
void LoginLayerExit();

/// Reveals the login screen and the account panel, which wait unseen behind the start-up logo.
void SetLoginVisibleTrue();

void wireLoginRoutes();

}  // namespace velmora
