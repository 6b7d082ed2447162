#pragma once

#include <string>
#include <string_view>

#include "host/scene/node.h"
#include "rules/tables.h"

// What the world map and the two stage panels show of a stage.

namespace velmora {

/// That view of the stage's hero, else of its boss; empty for a stage with neither.
std::string stageFigure(const PassConfig& stage, std::string_view view);
/// Shows a bar of stars tagged from 1, with so many of them won.
void showStars(Node& bar, int won);

int enemyTotal(const PassConfig& stage);
// Each replaces the children of a row by icons that show their tips while they are held.
void fillEnemies(Node& row, const PassConfig& stage, bool asEliteTeam);
void fillDrops(Node& row, const PassConfig& stage);
/// Sets the scene of the fight and its chief enemy on the outlets of "ccb/StageBanner.ccbi".
void fillBanner(Node& banner, const PassConfig& stage);

/// An item in its quality frame, which shows its tips while it is held.
Node& addItemIcon(Node& parent, Id propId);

}  // namespace velmora
