#pragma once

#include <functional>

#include "components/tile_list.h"
#include "core/screen.h"
#include "rules/tables.h"

namespace velmora {

/// A row of reward cells in the parent, one made every `seconds`: each the item's icon and its count, on a cell that
/// `loadCell` makes from the screen's layout "ccb/SingleItem.ccbi".
TileList<PropCount>& createRewardStrip(Node& parent, double seconds, std::function<Layout()> loadCell);

}  // namespace velmora
