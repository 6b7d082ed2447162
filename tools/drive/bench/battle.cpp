/*
 * Measures battles in the running game in two ways. One benchmark enters and leaves the same stage
 * over and over and reports how much resident memory that leaves behind; the other plays one fight
 * on auto and times the frames of its battle, victory and settlement screens in that order.
 */
#include "core/user_data.h"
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

const Benchmark memory("battle-memory", [] {
    Driver game;
    fightAndLeave(game, 10);
    // The baseline is read after ten battles, so what the first fights load once is not counted as
    // growth.
    const double warm = residentMegabytes();
    fightAndLeave(game, 50);
    reportFigure("battle_growth_after_50_mb", residentMegabytes() - warm);
});

void reportFrames(Driver& game, const std::string& name, int count) {
    const auto samples = sampleMilliseconds(count, [&game] {
        game.step();
        game.screen().draw();
    });
    reportFigure(name + "_frame_median_ms", percentile(samples, 50));
    reportFigure(name + "_frame_p99_ms", percentile(samples, 99));
}

const Benchmark frames("battle-screens", [] {
    Driver game;
    startStage(game, userData().pve_id);
    game.tap("mBattleAutoFightBtn");
    reportFrames(game, "battle_screen", 900);
    game.untilShown("mVictory", 120);
    reportFrames(game, "victory", 170);
    game.untilShown("mCombatSettleLayer");
    reportFrames(game, "settlement", 240);
});

}  // namespace
}  // namespace velmora
