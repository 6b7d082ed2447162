#pragma once

#include "rules/records.h"

namespace velmora {

/// The second half of a login: takes the squads and items, indexes them, and computes every hero's attributes.
void takeSquadsAndItems(SquadList position, std::vector<PropPtr> prop);

/// Drops what the models hold of the last account.
void clearPlayerModels();

}  // namespace velmora
