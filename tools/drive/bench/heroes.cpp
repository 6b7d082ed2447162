#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"

namespace velmora {
namespace {

/// A held potion is the busiest that the hero screen gets.
const Benchmark training("heroes", [] {
    constexpr int kFrames = 120;
    Driver game;
    game.tap("mMainHeroButton");
    game.tap("hero1009");
    game.tap("mTab3");
    game.screen().draw();
    game.press(game.node("potion2").worldBox().centre());
    const auto frames = sampleMilliseconds(kFrames, [&] {
        game.step();
        game.screen().draw();
    });
    reportFigure("hero_training_median_frame_ms", percentile(frames, 50));
    reportFigure("hero_training_slowest_frame_ms", percentile(frames, 100));
});

}  // namespace
}  // namespace velmora
