#include "base/content.h"
#include "battlefield/sim/muster.h"
#include "battlefield/sim/stage_battle.h"
#include "core/game_tables.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "drive/sample_battle.h"
#include "drive/stand_in_screen.h"
#include "host/offscreen.h"

namespace velmora {
namespace {

using namespace battlefield;

constexpr Id kLastStage = 100815;
constexpr int kHorde = 40;

const Benchmark simulation("battle-simulation", [] {
    const auto tables = GameData::load(Content().read("jsonconf.txt"));
    const PassConfig& stage = tables->requirePass(kLastStage);
    const SampleSquad squad = sampleSquad(*tables, stage.level);
    const StagePlan plan = planStage(*tables, stage.id, sampleInitReply(stage));

    double secondsFought = 0;
    const double milliseconds = millisecondsOf([&] {
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            // The squad is mustered anew for each fight and so is part of the timing, while the
            // plan is made once, outside it.
            StageBattle battle(*tables, plan, musterSquad(*tables, squad.heroes, squad.positions, Side::left), seed);
            battle.field().setAutoCast(Side::left, true);
            battle.playOut();
            secondsFought += battle.field().tick() * kTickSeconds;
        }
    });
    // Fights that last 12,000 s in all and take 4,000 ms to compute give 1000 * 12,000 / 4,000 =
    // 3000 times real time.
    reportFigure("battle_simulation_times_real_time", 1000 * secondsFought / milliseconds);
});

/// Six heroes who cannot fall, against forty undead who last through several rounds of skills.
Orders hordeOrders() {
    Orders orders =
        stageOrders(gameData(), kLastStage, sampleSquadOf(gameData(), {1001, 1016, 1002, 1007, 1009, 1022}, 22));
    for (BattleHeroInfo& hero : orders.heroes) hero.attributes.HP = 1e7;
    PassConfig stage = gameData().requirePass(kLastStage);
    // Copied before the next line replaces the waves. The first wave must not be empty, as its
    // size is the divisor below: three kinds would fill the forty places as 14, 13 and 13.
    const std::vector<Id> kinds = stage.waves.front();
    stage.waves.assign(1, {});
    for (std::size_t i = 0; i < kHorde; ++i) stage.waves.front().push_back(kinds[i % kinds.size()]);
    orders.scene.battleInitReqStr = sampleInitReply(stage);
    return orders;
}

const Benchmark frames("battle-frames", [] {
    Driver game(Start::bare);
    const StandInScreen screen(hordeOrders());
    const auto frame = [&game] {
        game.step();
        game.screen().draw();
    };
    while (screen.count("BattleAutoStartNow") == 0) frame();

    const auto samples = sampleMilliseconds(1500, frame);
    reportFigure("battle_frame_ms_median", percentile(samples, 50));
    reportFigure("battle_frame_ms_p99", percentile(samples, 99));
    reportFigure("battle_frame_undead_left", screen.counter);
});

}  // namespace
}  // namespace velmora
