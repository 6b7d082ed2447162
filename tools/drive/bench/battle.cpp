#include "drive/battles.h"
#include "drive/bench.h"
#include "host/offscreen.h"

namespace velmora {
namespace {

constexpr Id kStage = 100102;

void fightAndLeave(Driver& game, int battles) {
    for (int i = 0; i < battles; ++i) {
        startStage(game, kStage);
        game.wait(8);
        game.screen().draw();
        retreat(game);
    }
}

const Benchmark memory{"battle-memory", [] {
    Driver game;
    fightAndLeave(game, 10);
    const double warm = residentMegabytes();
    fightAndLeave(game, 50);
    reportFigure("battle_growth_after_50_mb", residentMegabytes() - warm);
}};

}  // namespace
}  // namespace velmora
