#pragma once

namespace velmora {

/// Begins a run: builds the scene, loads the design tables, and shows the logo and then the login screen.
void startGame();

}  // namespace velmora
