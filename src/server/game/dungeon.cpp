/*
 * Lays out dungeon floors and decides which cells may be uncovered. A floor gets its start first,
 * then an exit some steps away, and then a shuffled mix of contents in the cells that remain.
 * Distances are read from the cell ids, which hold row and column.
 */
#include "server/game/dungeon.h"

#include <algorithm>
#include <cstdlib>

#include "rules/api/survival.h"

namespace velmora::server {
namespace {

constexpr int kColumns = 6;
// Row 2, column 3 has id 23. Dividing by this gives the row and the remainder the column, so
// columns must stay below 10.
constexpr int kIdsPerRow = 10;
/// In steps, so that the way down is never stumbled on at once.
constexpr int kNearestExit = 4;

// Floors 1 to 4 have three rows, floors 5 to 8 four.
int rowsOn(int floorNumber) { return 3 + (floorNumber - 1) / 4; }

int stepsBetween(const DungeonCell& a, const DungeonCell& b) {
    // Counts steps along rows and columns: from 11 to 23 is 1 + 2 = 3. Diagonal neighbours are 2
    // apart.
    return std::abs(a.id / kIdsPerRow - b.id / kIdsPerRow) + std::abs(a.id % kIdsPerRow - b.id % kIdsPerRow);
}

/// What the cells besides the start and the exit hold, in no order.
std::vector<int> contentsOf(int floorNumber, std::size_t cellCount) {
    const auto rows = static_cast<std::size_t>(rowsOn(floorNumber));
    std::vector<int> kinds(specialChestsOn(floorNumber), PlunderCell::kSpecialBox);
    kinds.insert(kinds.end(), rows - 1, PlunderCell::kEnemy);
    kinds.insert(kinds.end(), rows, PlunderCell::kBox);
    kinds.insert(kinds.end(), rows + 1, PlunderCell::kCoins);
    // Floor 1 has 16 cells to fill: 1 special chest, 2 enemies, 3 chests and 4 coins leave 6
    // empty. The contents always fit, so this never cuts any off.
    kinds.resize(cellCount, PlunderCell::kEmpty);
    return kinds;
}

}  // namespace

int specialChestsOn(int floorNumber) { return floorNumber <= kDungeonFloors / 2 ? 1 : 2; }

DungeonFloor makeFloor(Random& random, int floorNumber) {
    DungeonFloor floor;
    for (int row = 1; row <= rowsOn(floorNumber); ++row) {
        for (int column = 1; column <= kColumns; ++column) floor.push_back({.id = row * kIdsPerRow + column});
    }
    // The top row is in view without scrolling.
    DungeonCell& start = floor[random.between(0, kColumns - 1)];
    start.kind = PlunderCell::kStart;
    start.state = PlunderCell::kOpened;

    std::vector<DungeonCell*> far;
    for (DungeonCell& cell : floor) {
        if (stepsBetween(cell, start) >= kNearestExit) far.push_back(&cell);
    }
    // Even from a middle column, a corner of the third row is 5 steps away, so there is always a
    // cell to pick. The pointers hold because the floor no longer grows.
    random.pick(far)->kind = PlunderCell::kExit;

    std::vector<int> kinds = contentsOf(floorNumber, floor.size() - 2);
    random.shuffle(kinds);
    auto next = kinds.begin();
    for (DungeonCell& cell : floor) {
        // Start and exit already have a kind and are skipped, which leaves exactly one entry for
        // each other cell.
        if (cell.kind == PlunderCell::kEmpty) cell.kind = *next++;
    }
    return floor;
}

bool isWithinReach(const DungeonFloor& floor, const DungeonCell& cell) {
    bool besideUncovered = false;
    for (const DungeonCell& other : floor) {
        if (stepsBetween(cell, other) != 1) continue;
        // One uncovered guard blocks the cell at once, whatever its other neighbours are. A guard
        // still covered does not block.
        if (other.kind == PlunderCell::kEnemy && other.state == PlunderCell::kOpened) return false;
        besideUncovered |= other.state != PlunderCell::kCovered;
    }
    return besideUncovered;
}

}  // namespace velmora::server
