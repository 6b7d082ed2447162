#pragma once

namespace velmora {

// A door blocks every touch and shows a tip while the engine shuts and opens it. The battle screen is built behind it.
void battleLoadingEnter();
void PvpLoadingEnter();

enum class FirstBattleStep { asked = 101, granted = 102, doorOpen = 103 };

/// Tells the server how far a new player has come on the way into the first battle; nothing for any other battle.
void reportFirstBattle(FirstBattleStep step);

}  // namespace velmora
