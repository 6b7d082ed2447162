#include "drive/gallery.h"

namespace velmora {
namespace {

const GalleryPage daily("daily", Start::veteran, [](Gallery& game) {
    game.advanceClock(9 * kSecondsPerHour - kSecondsPerMinute);
    game.tap("main_aliveButton");
    game.picture("street");
    game.tap("buildBtn2");
    game.picture("copies");
    game.tap("copy4003");
    game.picture("difficulty");
    game.tap("mDifficulty2");
    game.picture("stage");
    for (const char* outlet : {"mStageCloseBtn", "mChooseCloseBtn", "mDailyPassCloseBtn", "buildBtn3"})
        game.tap(outlet);
    game.picture("score");
    game.tap("mPveScoreRuleBtn");
    game.picture("score-rules");
    game.tap("closeButton");
    game.wait(kSecondsPerMinute);
    for (const char* outlet : {"mPveScoreBattleBackBtn", "buildBtn3", "mPveScoreRankBtn"}) game.tap(outlet);
    game.picture("score-ranks");
});

}  // namespace
}  // namespace velmora
