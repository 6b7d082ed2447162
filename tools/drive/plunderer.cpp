/*
 * Steers the driver through the plunder dungeon by joining two sources: the saved floor says what
 * each cell holds, and the scene says which cells are lit. Digging picks an unfinished cell of the
 * wanted kind as its goal, taps the lit cell nearest to it, clears away the popup that this
 * brings, and starts over. The save is read anew at each step, since every tap may change it.
 */
#include "drive/plunderer.h"

#include "base/error.h"
#include "data/plunder_data.h"
#include "drive/battles.h"
#include "host/notifications.h"
#include "rules/constants.h"
#include "server/player.h"

namespace velmora {
namespace {

server::DungeonFloor savedFloor(Driver& game) {
    // Levels count from 1 and the saved floors from 0; a level without a saved floor throws here.
    return game.savedPlayer().dungeon.floors.at(use<PlunderData>().currentLevel() - 1);
}

bool isLit(const Driver& game, Id cellId) {
    return game.node("cell" + std::to_string(cellId)).parent()->named("mLight").isVisible();
}

/// The lit cell nearest to the goal.
server::DungeonCell nextStep(Driver& game, Id goal) {
    // Holds a copy, because the floor that the loop walks over is gone after it. Of cells equally
    // near, the first in the save wins.
    std::optional<server::DungeonCell> best;
    // Counts steps along rows and columns, with the row in an id's tens and the column in its
    // units: from 23 to 41 it is 2 + 2 = 4.
    const auto distance = [goal](Id id) { return std::abs(id / 10 - goal / 10) + std::abs(id % 10 - goal % 10); };
    for (const server::DungeonCell& cell : savedFloor(game)) {
        if (isLit(game, cell.id) && (!best || distance(cell.id) < distance(best->id))) best = cell;
    }
    if (!best) throw Error("no cell of the floor is lit");
    return *best;
}

void clearAway(Driver& game) {
    // Skipping is tried before fighting, so a fight is played only when no skip button is there.
    if (game.find("mPlunderSkipBtn")) return game.tap("mPlunderSkipBtn");
    if (game.find("mPlunderFightBtn")) return fightPlunderEnemy(game);
    if (!game.find("mPlunderOpenBoxLayer")) return;
    if (game.find("mPlunderBoxContBtn")) {
        game.until([&] { return game.canTap("mPlunderBoxContBtn"); }, "the chest's first rewards");
        game.tap("mPlunderBoxContBtn");
    }
    game.tap("mPlunderBoxQuitBtn");
    game.tap("doneButton");
}

}  // namespace

Id plunderCellOfKind(Driver& game, int kind) {
    for (const server::DungeonCell& cell : savedFloor(game)) {
        if (cell.kind == kind && cell.state != PlunderCell::kDone) return cell.id;
    }
    return 0;
}

void tapPlunderCell(Driver& game, Id cellId) {
    game.tap("cell" + std::to_string(cellId));
    game.wait(0.8);
}

Id digUpPlunderCell(Driver& game, int kind) {
    for (;;) {
        const server::DungeonCell cell = nextStep(game, plunderCellOfKind(game, kind));
        tapPlunderCell(game, cell.id);
        if (cell.kind == kind) return cell.id;
        clearAway(game);
    }
}

void fightPlunderEnemy(Driver& game) {
    game.tap("mPlunderFightBtn");
    awaitFight(game);
    // Posting the win by hand ends the fight without playing it out.
    use<NotificationCenter>().post(NotifycationBattleWin, kStarsPerStage);
    game.untilShown("mPlunderLayer");
    game.settle();
}

}  // namespace velmora
