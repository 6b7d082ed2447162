#include <cmath>

#include "base/error.h"
#include "core/routes/recruit.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "host/touch_dispatcher.h"
#include "modules/recruit/explore_layer.h"

namespace velmora {
namespace {

constexpr int kCreatures = 60;
constexpr int kDragFrames = 900;
/// From the bomb's reply to its hero's reveal: 4.85 s to the overlay, 4 s of rewards, and some.
constexpr int kBombFrames = 10 * 60;
constexpr int kFramesBeforeLaunch = 30;
constexpr int kFramesToReply = 600;

/// The explore game with its field grown to 60.
ExploreLayer& openCrowdedField(Driver& game) {
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    ExploreLayer& screen = *findScreen<ExploreLayer>();
    const auto& table = use<ExploreGame>().DrevokTbl;
    for (Id id = 1000; std::ssize(table) < kCreatures; ++id) {
        const Id kind = id % 5 == 0 ? DREVOK_TYPE_2 : DREVOK_TYPE_3;
        screen.createNewDrevokEL({.id = id, .drevok = kind, .hp = drevokMaxHp(kind)}, kBossSeconds);
    }
    return screen;
}

double timedFrame(Driver& game) {
    return millisecondsOf([&game] {
        game.step();
        game.screen().draw();
    });
}

/// Every creature walks while a finger circles over the field; the first showing of each frame is in it.
const Benchmark crowd("explore-frames", [] {
    Driver game;
    openCrowdedField(game);
    auto& touches = use<TouchDispatcher>();
    const Point centre{480, 320};
    touches.begin(centre);
    std::vector<double> samples;
    for (int frame = 0; frame < kDragFrames; ++frame) {
        const float angle = static_cast<float>(frame) / 40;
        touches.move({centre.x + 300 * std::cos(angle), centre.y + 200 * std::sin(angle)});
        samples.push_back(timedFrame(game));
    }
    touches.end(centre);
    reportFigure("explore_60_creatures_frame_ms_p99", percentile(samples, 99));
});

const Benchmark bomb("explore-bomb", [] {
    Driver game;
    openCrowdedField(game);
    // The field is on show when the player launches the bomb, and frames go on while its request is out.
    sampleFrames(game, kFramesBeforeLaunch);
    game.quickTap(game.node("mELRayBtn").worldBox().centre());
    for (int frame = 0; !use<ExploreGame>().BOMB_CB_TBL; ++frame) {
        if (frame == kFramesToReply) throw Error("the bomb was not answered");
        timedFrame(game);
    }
    std::vector<double> samples;
    for (int frame = 0; frame < kBombFrames; ++frame) samples.push_back(timedFrame(game));
    reportFigure("explore_bomb_frame_ms_p99", percentile(samples, 99));
});

}  // namespace
}  // namespace velmora
