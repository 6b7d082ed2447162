#pragma once

#include <functional>
#include <map>
#include <optional>

#include "rules/game_data.h"

namespace velmora {

/// How many of an item the player has.
using Stock = std::function<Amount(Id propId)>;

bool hasDirectMaterials(const PropConfig& item, const Stock& stock);

/// Whether each material is in stock or could itself be made once. Counts are not carried from one check to the
/// next, so this may say yes where `simulateCompose` says no.
bool looksComposable(const GameData& data, Id propId, const Stock& stock);

/// What composing an item, and the materials that it lacks, would do.
struct ComposeScratch {
    enum Outcome { kComposable = -1, kMaterialsShort = 0, kGoldShort = 1 };

    Outcome ret = kComposable;
    Amount needGold = 0;
    std::map<Id, Amount> ownProps;   // The count afterwards of each item touched, the new one included.
    std::map<Id, Amount> needProps;  // What is used up of the stock.
};
ComposeScratch simulateCompose(const GameData& data, Id propId, const Stock& stock, Amount ownGold);

/// For a fragment: the equipment that it makes, and how many fragments that takes.
std::optional<PropCount> fragmentRecipe(const PropConfig& fragment);

}  // namespace velmora
