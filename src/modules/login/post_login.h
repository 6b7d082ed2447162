#pragma once

namespace velmora {

/// Fetches the signed-in player's whole state, sets the game up for play and leaves the login screen.
/// It stops at the first refusal, and may then be run again.
void createAccount();

/// Whether that has got to its end in this run.
bool hasEnteredGame();

/// After a reply that was accepted but could not be taken in, the models may differ from the server: this leaves what
/// is on show and fetches the player again, as a login would, without signing in again.
void fetchPlayerAgain();

}  // namespace velmora
