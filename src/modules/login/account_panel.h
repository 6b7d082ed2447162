#pragma once

namespace velmora {

/// Opens the panel that binds the game to an account name and password, in place of one that is open.
void loginAccount();
/// A hidden panel stays open. Nothing when there is none.
void accountVisible(bool visible);
bool isAccountPanelOpen();

}  // namespace velmora
