#pragma once

namespace velmora {

/// Gives the battle engine the design tables, once they are loaded, and its layers of the scene.
void startBattleEngine();

}  // namespace velmora
