/*
 * Draws one dungeon floor as a scrolling grid and decides how each cell looks and whether it is
 * lit. The grid keeps no cell data: the tile list holds ids, and each redraw looks the cell up in
 * PlunderData for the current level. A change must therefore be stored there before refreshCell or
 * flip is called. Taps go back to the owner as a cell id.
 */
#include "modules/plunder/floor_grid.h"

#include <fmt/core.h>

#include "core/layout_parts.h"
#include "data/lookups.h"
#include "data/plunder_data.h"
#include "host/ui.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Steps from a cell's id to its four neighbours: cell 23 has 13, 33, 22 and 24. A step may lead to
// an id that the floor lacks, so the lookups that use it must allow for null.
constexpr std::array<Id, 4> aroundchest{-10, 10, -1, 1};
constexpr float kColumns = 6;
constexpr float kRowsInView = 3;
// A whole flip takes two halves and the pause, 0.68 seconds.
constexpr float kHalfFlipSeconds = 0.3f;
constexpr float kFlipPauseSeconds = 0.08f;
constexpr int kUnbadgedRank = 4;
/// An enemy's head stands a little smaller than the pictures of the other cells.
constexpr float kEnemyScale = 0.8f;

// Null when the floor on show has no such cell.
const PlunderCell* shownCell(Id cellId) {
    const auto& plunder = use<PlunderData>();
    return plunder.getChestDataByIdLevel(cellId, plunder.currentLevel());
}

// An enemy is opened once uncovered and done once beaten; only the state between the two counts
// here.
bool isUnbeatenEnemy(const PlunderCell& cell) {
    return cell.t == PlunderCell::kEnemy && cell.s == PlunderCell::kOpened;
}

std::string _getChestPicName(const PlunderCell& cell) {
    const int level = use<PlunderData>().currentLevel();
    const bool done = cell.s == PlunderCell::kDone;
    // Tested before the type, so that a covered cell does not give away what it holds.
    if (cell.s == PlunderCell::kCovered) return "survival_back01.png";
    switch (cell.t) {
        case PlunderCell::kEmpty: return "survival_back02.png";
        case PlunderCell::kStart: return level == 1 ? "survival_start.png" : "survival_uplayer_icon.png";
        case PlunderCell::kExit: return level == kDungeonFloors ? "survival_end.png" : "survival_nextlayer_icon.png";
        case PlunderCell::kEnemy: return done ? "survival_back04.png" : captainFrame(cell.v, "_head_s.png");
        case PlunderCell::kBox: return "survival_ybox_open.png";
        case PlunderCell::kSpecialBox: return done ? "survival_jbox_open.png" : "survival_jbox.png";
        case PlunderCell::kCoins: return "200000_prop_icon.png";
        default: return "survival_back01.png";
    }
}

void _resetSelectedChestContent(Node& node, const PlunderCell& cell) {
    const bool guarded = isUnbeatenEnemy(cell);
    const std::string badge = guarded ? rankBadgeFrame(cell.v.rank) : "";
    // Found by the name that _createChestItem gives the button, so both must build it alike.
    auto& button = layoutPart<Button>(node, fmt::format("cell{}", cell.id));
    button.setEnabled(cell.s != PlunderCell::kDone);
    button.setFrame(badge.empty() ? "survival_back02.png" : "survival_back05.png");
    auto& picture = layoutPart<Sprite>(node, "mPicture");
    picture.setFrame(_getChestPicName(cell));
    // Set in both cases, because the same node is redrawn when an enemy is beaten and must return
    // to full size.
    picture.setScale(guarded ? kEnemyScale : 1);
    layoutPart<Sprite>(node, "mBadge").setFrame(badge);
    layoutPart(node, "mLight").setVisible(_needTouchLight(cell));
}

}  // namespace

// Falls back to "rocker" when the tables lack the captain, and captainFrame then builds its
// picture name from that too.
std::string captainName(const PlunderContent& enemy) {
    const HeroConfig* captain = GetStaticHeroById(enemy.captain);
    return captain ? captain->name : "rocker";
}

std::string captainFrame(const PlunderContent& enemy, std::string_view view) {
    return captainName(enemy) + std::string(view);
}

std::string rankBadgeFrame(int rank) {
    if (rank >= kUnbadgedRank) return "";
    // Ranks 2 and 3 have their own badges; whatever else is below 4 gets the first.
    return rank == 2 ? "survival_2nd.png" : rank == 3 ? "survival_3rd.png" : "survival_1st.png";
}

bool _needTouchLight(const PlunderCell& cell) {
    if (cell.s == PlunderCell::kDone || cell.t == PlunderCell::kStart || cell.t == PlunderCell::kExit) return false;
    bool besideOpen = false;
    for (const Id step : aroundchest) {
        const PlunderCell* neighbour = shownCell(cell.id + step);
        if (!neighbour) continue;
        // One uncovered, unbeaten enemy beside the cell rules it out at once, however many other
        // neighbours are open.
        if (isUnbeatenEnemy(*neighbour)) return false;
        besideOpen |= neighbour->t == PlunderCell::kEnemy || neighbour->s != PlunderCell::kCovered;
    }
    return besideOpen;
}

// The item callback captures this, so the grid has to stay where it was constructed. The list is
// empty until _refreshPluanderMap fills it.
FloorGrid::FloorGrid(Node& container, std::function<void(Id)> onCellTapped) : _onCellTapped(std::move(onCellTapped)) {
    _chestTileList = TileList<Id>::create(container,
                                          {.direction = ScrollView::Direction::vertical,
                                           .itemWidth = container.size().width / kColumns,
                                           .itemHeight = container.size().height / kRowsInView,
                                           .bounceable = false,
                                           .initSelectIndexs = {}},
                                          {.createItemCallback = [this](Id id, int) { return _createChestItem(id); }});
}

void FloorGrid::_refreshPluanderMap() {
    const auto& plunder = use<PlunderData>();
    std::vector<Id> ids;
    // Without data for the floor the ids stay empty, which clears the list.
    if (const PlunderMap* floor = atPosition(plunder.dungeon().info, plunder.currentLevel())) {
        for (const PlunderCell& cell : *floor) ids.push_back(cell.id);
    }
    _chestTileList->setData(ids);
}

Ref<Node> FloorGrid::_createChestItem(Id cellId) const {
    // Captures the id and not the cell, so a tap is judged by the state at that moment.
    const auto tapped = [this, cellId](Button&) { _onCellTapped(cellId); };
    const Layout cell = loadLayout("ccb/PlunderCell.ccbi", {{"onCellClicked", tapped}});
    // Must come before the first drawing, which looks the button up by this name.
    layoutPart(cell, "mCell").setName(fmt::format("cell{}", cellId));
    _resetSelectedChestContent(*cell.root(), *shownCell(cellId));
    return cell.root();
}

Node* FloorGrid::_getChestItemById(Id cellId) const {
    // The floor is asked first, since a neighbour's id may belong to no cell.
    return shownCell(cellId) ? _chestTileList->cellOf(cellId) : nullptr;
}

void FloorGrid::refreshCell(Id cellId) const {
    if (Node* node = _getChestItemById(cellId)) _resetSelectedChestContent(*node, *shownCell(cellId));
    for (const Id step : aroundchest) {
        Node* neighbour = _getChestItemById(cellId + step);
        // Opening a cell changes what its neighbours allow but not what they hold, so their lights
        // are enough.
        if (neighbour) layoutPart(*neighbour, "mLight").setVisible(_needTouchLight(*shownCell(cellId + step)));
    }
}

// The cell must be on the floor on show. Its data is copied when the flip starts, so the new state
// has to be stored beforehand.
void FloorGrid::flip(Id cellId, std::function<void()> afterwards) const {
    Node& node = *_getChestItemById(cellId);
    const auto redraw = [&node, cell = *shownCell(cellId)] { _resetSelectedChestContent(node, cell); };
    // The card narrows to nothing, is redrawn while it cannot be seen, and widens again;
    // afterwards runs last.
    layoutPart(node, "mCard")
        .run(act::sequence({act::scaleTo(kHalfFlipSeconds, 0, 1), act::call(redraw), act::delay(kFlipPauseSeconds),
                            act::scaleTo(kHalfFlipSeconds, 1), act::call(std::move(afterwards))}));
}

void FloorGrid::blink(Id cellId) const {
    if (Node* node = _getChestItemById(cellId)) layoutPart(*node, "mPicture").run(act::blink(0.5f, 2));
}

}  // namespace velmora
