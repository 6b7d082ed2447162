#pragma once

#include <vector>

#include "drive/driver.h"
#include "rules/records.h"

// What a player does between fights. Each errand goes to its screen only when there is something to do there.
namespace velmora::bot {

void claimQuests(Driver& game);
/// Opens chests and gifts, cashes wallets and joins fragments.
void unpackWarehouse(Driver& game);
/// Answers whether there was something to drink.
bool drinkEnergyPotion(Driver& game);
/// The day's cheapest purchase, for its quest.
void exchangeGold(Driver& game);
/// With cards, for free, and with the diamonds that the game gave.
void recruit(Driver& game);
/// Fills every open position, with the best hero on the bench.
void fillSquad(Driver& game);
void wearEquipment(Driver& game);
/// Calls in heroes by their cards; then trains, equips and advances the squad, and raises its stars and skills.
void improveHeroes(Driver& game);

std::vector<HeroPtr> squadHeroes();

}  // namespace velmora::bot
