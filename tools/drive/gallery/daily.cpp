/*
 * Takes one veteran through the daily street, its copies and difficulties, and the score battle
 * with its revival, ranks and prize. It is a single script because the prize depends on the battle
 * fought earlier in it.
 */
#include "drive/battles.h"
#include "drive/gallery.h"

namespace velmora {
namespace {

const GalleryPage daily("daily", Start::veteran, [](Gallery& game) {
    // Stops a minute short of a nine-hour shift; the wait of a minute further down completes it,
    // with the score screen already open.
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
    for (const char* outlet : {"mPveScoreBattleBackBtn", "buildBtn3", "mPveScoreMainBtn"}) game.tap(outlet);
    castSkillsUntil(game, "mPveScoreBattleLayer");
    game.wait(1);
    game.picture("score-reviving");
    game.tap("mPveScoreMainBtn");
    game.picture("score-revive");
    game.tap("backButton");
    game.tap("mPveScoreRankBtn");
    game.picture("score-ranks");
    // Moves on half a day, then starts and signs in afresh.
    game.advanceClock(kSecondsPerDay / 2.0);
    game.relaunch();
    game.signIn();
    game.tap("main_aliveButton");
    game.picture("score-prize");
});

}  // namespace
}  // namespace velmora
