#include <fmt/format.h>

#include "core/game_tables.h"
#include "drive/gallery.h"
#include "drive/sample_battle.h"
#include "drive/stand_in_screen.h"

namespace velmora {
namespace {

constexpr double kUntilSkillLands = 0.53;

// The count is taken when the lambda is made, so only a message that arrives after the call ends
// the wait. If two skills have already begun, it returns at the third.
void untilNext(Gallery& game, const StandInScreen& screen, std::string_view message) {
    game.until([&, before = screen.count(message)] { return screen.count(message) > before; }, message, 60);
}

void pictureSkills(Gallery& game, const StandInScreen& screen, int count) {
    // Each round waits for a fresh skill, so the pictures "skill1" and "skill2" show two different
    // ones, in the order they were cast.
    for (int number = 1; number <= count; ++number) {
        untilNext(game, screen, "BattleSwallowEffectBegin");
        game.wait(kUntilSkillLands);
        game.picture(fmt::format("skill{}", number));
    }
}

const GalleryPage stage("battlefield-stage", Start::bare, [](Gallery& game) {
    const StandInScreen screen(stageOrders(gameData(), 100111, sampleSquad(gameData(), 5)));
    game.wait(0.6);
    game.picture("door");
    untilNext(game, screen, "BattleAutoStartNow");
    game.wait(2);
    game.picture("rescue");
    game.wait(3);
    game.picture("melee");
    pictureSkills(game, screen, 2);
});

const GalleryPage boss("battlefield-boss", Start::bare, [](Gallery& game) {
    const SampleSquad squad = sampleSquadOf(gameData(), {1016, 1017, 1014, 1007, 1013, 1022}, 60);
    const StandInScreen screen(stageOrders(gameData(), 100815, squad));
    untilNext(game, screen, "BossComing");
    game.wait(2.5);
    game.picture("melee");
    pictureSkills(game, screen, 2);
});

const GalleryPage arena("battlefield-arena", Start::bare, [](Gallery& game) {
    const SampleSquad rivals = sampleSquadOf(gameData(), {1011, 1005, 1019, 1021, 1020, 1023}, 30);
    battlefield::Orders orders = duelOrders(BattleSceneType::battlePvp, sampleSquad(gameData(), 30), rivals);
    // Hit points are scaled in place on both sides, through pointers into the orders. This has to
    // happen before the screen is built from them.
    for (BattleHeroList* side : {&orders.heroes, &orders.enemies}) {
        for (BattleHeroInfo& hero : *side) hero.attributes.HP *= gameData().gameconf.pvp_hp_large;
    }
    const StandInScreen screen(orders);
    untilNext(game, screen, "BattleAutoStartNow");
    game.picture("line-up");
    game.wait(3);
    game.picture("melee");
    pictureSkills(game, screen, 2);
});

}  // namespace
}  // namespace velmora
