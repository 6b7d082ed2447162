#pragma once

namespace velmora {

/// Fetches the signed-in player's whole state, sets the game up for play and leaves the login screen.
/// It stops at the first refusal, and may then be run again.
void createAccount();

/// Whether that has got to its end in this run.
bool hasEnteredGame();

}  // namespace velmora
