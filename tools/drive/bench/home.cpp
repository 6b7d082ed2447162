/*
 * Times the home screen at rest and on being entered again, in one game whose first 120 frames are
 * run but not reported.
 */
#include "core/routes/home.h"

#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"

namespace velmora {
namespace {

void measureHome() {
    Driver game;
    const auto frame = [&game] {
        game.step();
        game.screen().draw();
    };
    sampleMilliseconds(120, frame);  // Fills the caches.
    const std::vector<double> frames = sampleMilliseconds(600, frame);
    reportFigure("home_frame_median_ms", percentile(frames, 50));
    reportFigure("home_frame_p99_ms", percentile(frames, 99));
    // The frame belongs to the timed work, so the entry figure includes the first drawing after
    // the layer comes back.
    const auto reenter = [&frame] {
        use<HomeRoutes>().MainLayer.exit();
        use<HomeRoutes>().MainLayer.enter();
        frame();
    };
    reportFigure("home_entry_median_ms", percentile(sampleMilliseconds(20, reenter), 50));
}

const Benchmark home{"home", measureHome};

}  // namespace
}  // namespace velmora
