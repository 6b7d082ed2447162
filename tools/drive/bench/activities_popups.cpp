#include "core/screen.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/offscreen.h"
#include "modules/activities/shake_diamond_layer.h"

namespace velmora {
namespace {

/// The frames of the slot machine from the pull until its reel stands: lights, beams and the reel's strip.
const Benchmark slotReel("slot-reel-frames", [] {
    Driver game(Start::newcomer);
    game.tap("mSlotMachineIcon");
    game.wait(0.5);
    game.screen().draw();
    game.quickTap(sight::tapPlace(game.node("mLeverZone")).value());
    const auto* popup = findScreen<ActivityShakeDiamondLayer>();
    std::vector<double> samples;
    while (popup->reelMotion() && popup->reelMotion()->speed() > 0) {
        samples.push_back(millisecondsOf([&game] {
            game.step();
            game.screen().draw();
        }));
    }
    reportFigure("slot_reel_frame_ms_median", percentile(samples, 50));
    reportFigure("slot_reel_frame_ms_p99", percentile(samples, 99));
    reportFigure("slot_reel_frames", static_cast<double>(samples.size()));
});

}  // namespace
}  // namespace velmora
