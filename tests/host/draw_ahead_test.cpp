#include <chrono>
#include <thread>

#include "host/offscreen.h"
#include "host/stage.h"

namespace velmora {
namespace {

/// A sprite just beyond the window, which a walk or a drag may bring in on the next frames, has its picture readied
/// on the canvas's own thread; one far beyond it has not.
TEST_F(StageTest, APictureAboutToComeIntoSightIsReadiedOffTheFrame) {
    Offscreen screen(kDesignSize, use<Fonts>());
    const auto readiedWithin = [&screen](std::chrono::milliseconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        do {
            screen.draw();
            if (screen.canvas().rasterisations() > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    };
    Sprite& walker = scene().add<Sprite>("star.png");
    walker.setPosition(-3 * kDesignSize.width, 100);
    EXPECT_FALSE(readiedWithin(std::chrono::milliseconds(100)));
    walker.setPosition(kDesignSize.width + walker.size().width, 100);
    EXPECT_TRUE(readiedWithin(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace velmora
