#pragma once

#include <vector>

#include "rules/api/gifts.h"

namespace velmora {

/// Keeps the recipes of an "exchange/open" reply, with what the player holds of each material.
void setDataFromServerSPLY(const std::vector<SupplyRecipe>& recipes);
/// The supply exchange, a full screen that leads back to the home screen.
void SupplyMainLayerEnter();
void SupplyMainLayerExit();
/// Asks the server for its recipes, and switches to the exchange once it has them.
void openSupplyExchange();

}  // namespace velmora
