#pragma once

#include <functional>
#include <string>

#include "components/tile_list.h"
#include "rules/api/survival.h"

namespace velmora {

/// That view of the enemy's captain, such as "_head_s.png".
std::string captainFrame(const PlunderContent& enemy, std::string_view view);
std::string captainName(const PlunderContent& enemy);
/// Empty for a rank that wears no badge.
std::string rankBadgeFrame(int rank);

/// Whether the cell of the floor on show may be opened: it lies beside an uncovered cell, and no enemy guards it.
bool _needTouchLight(const PlunderCell& cell);

/// Draws the floor on show as PlunderData has it, six cells to a row.
class FloorGrid {
public:
    FloorGrid(Node& container, std::function<void(Id cellId)> onCellTapped);

    void _refreshPluanderMap();
    /// Redraws a cell of the floor, and the lights of its neighbours.
    void refreshCell(Id cellId) const;
    /// Turns a cell over to what it now holds.
    void flip(Id cellId, std::function<void()> afterwards) const;
    void blink(Id cellId) const;

private:
    Ref<Node> _createChestItem(Id cellId) const;
    Node* _getChestItemById(Id cellId) const;

    std::function<void(Id)> _onCellTapped;
    Handle<TileList<Id>> _chestTileList;
};

}  // namespace velmora
