#pragma once

namespace velmora {

/// The back key: asks, the edition's way, whether to leave. Nothing until the new-player guide is over.
void ExitGame();
/// The player has confirmed: ends the game, unless the edition's SDK asks once more.
void SureExitGame();

}  // namespace velmora
