#pragma once

#include <functional>

#include "components/tile_list.h"
#include "core/screen.h"
#include "rules/tables.h"

namespace velmora {

/// How a strip's cells are spaced: by default 97 points apart with a gap of 3.
struct RewardStripCells {
    Size size{97, 97};
    float gap = 3;
};

/// A row of reward cells in the parent, one made every `seconds` (all at once for 0): each the item's icon and its
/// count, on a cell that `loadCell` makes from the screen's layout "ccb/SingleItem.ccbi".
TileList<PropCount>& createRewardStrip(Node& parent, double seconds, std::function<Layout()> loadCell,
                                       RewardStripCells cells = {});

}  // namespace velmora
