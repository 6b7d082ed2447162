/*
 * Walks a veteran through the dungeon, from its rules page to its last floor, and takes a picture
 * at each stop. Every step needs the one before it: the first floor is reset, its chest is opened,
 * and its exit is dug up before the enemy is looked at.
 */
#include "drive/gallery.h"
#include "drive/plunderer.h"
#include "rules/api/survival.h"

namespace velmora {
namespace {

const GalleryPage plunder("plunder", Start::veteran, [](Gallery& game) {
    game.tap("main_prisonButton");
    game.tap("mPlunderRuleBtn");
    game.picture("rules");
    game.tap("closeButton");
    game.tap("mPlunderResetBtn");
    game.picture("reset");
    game.tap("backButton");
    digUpPlunderCell(game, PlunderCell::kSpecialBox);
    game.wait(4);
    game.picture("chest-first");
    game.tap("mPlunderBoxContBtn");
    game.picture("chest-found");
    game.tap("mPlunderBoxOpenBtn");
    game.wait(4);
    game.picture("chest-paid");
    game.tap("mPlunderBoxQuitBtn");
    game.tap("doneButton");
    digUpPlunderCell(game, PlunderCell::kExit);
    const Id enemy = digUpPlunderCell(game, PlunderCell::kEnemy);
    game.wait(2);
    game.picture("floor");
    tapPlunderCell(game, enemy);
    game.picture("enemy");
    game.tap("mPlunderEnemyCloseBtn");
    Id exit = plunderCellOfKind(game, PlunderCell::kExit);
    // Starts at 2 because the first floor is played above. Each pass goes down one floor and digs
    // up that floor's own exit.
    for (int floor = 2; floor <= kDungeonFloors; ++floor) {
        tapPlunderCell(game, exit);
        if (game.find("doneButton")) game.tap("doneButton");
        if (floor == kDungeonFloors) game.picture("last-floor");
        exit = digUpPlunderCell(game, PlunderCell::kExit);
    }
    game.picture("vault");
});

}  // namespace
}  // namespace velmora
