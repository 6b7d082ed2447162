#pragma once

#include "drive/driver.h"

// Plays the plunder dungeon by taps, and looks into the save for what the covered cells hold.
namespace velmora {

/// The first cell of that kind on the floor on show that is not finished; 0 when there is none.
Id plunderCellOfKind(Driver& game, int kind);
/// Taps a cell and waits for its flip.
void tapPlunderCell(Driver& game, Id cellId);
/// Opens cells until one of that kind lies uncovered, and answers with it. Whatever popup it brings stays open.
/// Enemies in the way are skipped while that is allowed and fought otherwise; special chests are given up.
Id digUpPlunderCell(Driver& game, int kind);
/// From the enemy's panel through a fight that is won at once, until the dungeon shows again.
void fightPlunderEnemy(Driver& game);

}  // namespace velmora
