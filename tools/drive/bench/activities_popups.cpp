#include "core/screen.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/offscreen.h"
#include "host/scene/button.h"
#include "modules/activities/quor_ombrel_layer.h"
#include "modules/activities/quor_ombrel_spin_page.h"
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

/// The frames of the turntable from the draw until its pointer rests: the ring of prizes and the turning pointer.
const Benchmark turntableSpin("turntable-spin-frames", [] {
    Driver game;
    game.tap("mTurntableIcon");
    game.wait(1);
    game.tap("button_power");
    game.screen().draw();
    game.quickTap(sight::tapPlace(game.node("mTurntableDraw")).value());
    const auto& page = findScreen<ActivityQuorOmbrelLayer>()->spinPage();
    std::vector<double> samples;
    for (int frame = 0; frame < 600 && (!page.spin() || page.isTurning()); ++frame) {
        samples.push_back(millisecondsOf([&game] {
            game.step();
            game.screen().draw();
        }));
    }
    reportFigure("turntable_spin_frame_ms_median", percentile(samples, 50));
    reportFigure("turntable_spin_frame_ms_p99", percentile(samples, 99));
    reportFigure("turntable_spin_frames", static_cast<double>(samples.size()));
});

/// The slowest frame from the tap on the icon until the board's ten ranks and its tiers are all made.
double openTurntable(Driver& game) {
    // The player sees the home screen before the tap, so its pictures are not the popup's to make.
    game.screen().draw();
    SlowestFrame frames(game);
    frames.tap("mTurntableIcon");
    frames.watch([&game] { game.node("button_rank").as<Button>().click(); }, 150);
    game.tapAt({4, 4});
    game.settle();
    return frames.milliseconds();
}

const Benchmark turntableOpening("turntable-open", [] {
    Driver game;
    reportFigure("turntable_open_first_ms", openTurntable(game));
    reportFigure("turntable_open_again_ms",
                 percentile({openTurntable(game), openTurntable(game), openTurntable(game)}, 50));
});

}  // namespace
}  // namespace velmora
