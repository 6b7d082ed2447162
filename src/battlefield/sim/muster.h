#pragma once

#include <vector>

#include "battlefield/sim/fighter.h"
#include "rules/battle_contract.h"

// Makes fighters from the design tables and from what the screens send. Whatever cannot fight is an Error.
namespace velmora {
class GameData;
}

namespace velmora::battlefield {

/// The heroes in the order of the list, each waiting out of sight to march to the post of its position.
std::vector<Fighter> musterSquad(const GameData& tables, const BattleHeroList& heroes, const BattlePositions& positions,
                                 Side side);
/// `power` multiplies the row's health, attack and defences.
Fighter musterUndead(const GameData& tables, Id monsterId, double power);
Fighter musterSurvivor();

}  // namespace velmora::battlefield
