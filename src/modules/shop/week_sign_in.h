#pragma once

namespace velmora {

/// Reads the player record's `week` into the panel's rows. The opener calls it before every entry.
void initSignInInfoSIL();
/// The weekly sign-in, laid over the current screen on the UI layer under SIGNIN_LAYER_TAG.
void SignInLayerEnter();

}  // namespace velmora
