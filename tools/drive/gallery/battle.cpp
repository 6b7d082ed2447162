/*
 * Plays battles to chosen moments and pictures them: whole fights, single events, settlements,
 * replays and hero reveals. Some pages let a fight run and cast skills until an outlet appears;
 * others post the engine's own notifications to bring on a moment at once. Where the outcome must
 * be exact, a faked reply is set up first, because the notification or the start of the stage
 * makes the client ask for it. The short waits pick a frame within an animation, so changing one
 * changes what the picture shows.
 */
#include <algorithm>

#include "components/new_hero_reveal.h"
#include "core/layers.h"
#include "core/screen_switch.h"
#include "data/hero_data.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "drive/sample_battle.h"
#include "host/net/network.h"
#include "host/notifications.h"
#include "rules/api/battle.h"
#include "rules/constants.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

// Passes a notification name and whatever arguments belong to it straight to the shared centre, so
// a page can raise the same events as a running fight.
template <class... Message>
void post(const Message&... message) {
    use<NotificationCenter>().post(message...);
}

const GalleryPage stage("battle-stage", Start::veteran, [](Gallery& game) {
    use<BattleRoutes>().EntryPveBattle(100309, STATE_TYPE_WORLD_MAP, {.pveType = BattleSceneType::battlePve});
    game.untilShown("mLoadingClue");
    game.wait(0.2);
    game.picture("door");
    awaitFight(game);
    game.picture("start");
    castSkillsUntil(game, "mBattleLayerHeroLayer");
    game.wait(0.5);
    game.picture("skill");
    game.tap("mBattlePauseBtn");
    game.picture("paused");
    game.tap("mResumeBattleBtn");
    castSkillsUntil(game, "mVictory");
    game.wait(0.7);
    game.picture("victory");
    // The settlement is pictured twice: 0.75 seconds after it appears, while the stars are the
    // subject, and again 8 seconds later.
    game.untilShown("mCombatSettleLayer");
    game.wait(0.75);
    game.picture("stars");
    game.wait(8);
    game.picture("settlement");
});

const GalleryPage events("battle-events", Start::newcomer, [](Gallery& game) {
    startStage(game, 100102);
    post(NotifycationBattleLayerNewDrevokShow, gameData().monster[1].name);
    game.wait(3);
    post(NotifycationMassiveKill, 7);
    game.wait(0.3);
    game.picture("group-kill");
    game.tap("mBattleLayerNewDrevokBtn");
    game.picture("new-undead");
    game.tap("mBattleNewDrevokCloseBtn");
    post(NotifycationBossComing, gameData().monster.back().name);
    game.wait(0.6);
    game.picture("boss");
    game.wait(1);
    post(NotifycationTimeLimitStage, 4);
    game.wait(0.3);
    game.picture("count-down");
    // The posted events did not end the fight, so it is played on from here until its settlement
    // appears.
    castSkillsUntil(game, "mCombatSettleLayer");
    game.wait(1.6);
    game.picture("first-settlement");
});

const GalleryPage haul("battle-haul", Start::newcomer, [](Gallery& game) {
    startStage(game, 100102);
    // One result carries both a level gain for the player and the four special props, which gives
    // the settlement every sort of entry to show at once.
    CombatResult result{.hero_exp = 80,
                        .user_info = {.add_exp = 60, .level = 2, .exp = 10, .levelup = 1},
                        .prop_info = {{GOLD_PROP_ID, 12500}, {HEART_PROP_ID, 3}, {CASH_PROP_ID, 20}, {RED_PROP_ID, 5}}};
    for (const HeroPtr& hero : use<HeroData>().getHeros()) result.hero_info.push_back({hero->hero_id, 2, 15});
    // Adds six ordinary props with rising amounts: id 1 gives one of prop 400001, and id 6 gives
    // six of prop 400006.
    for (Id id = 1; id <= 6; ++id) result.prop_info.push_back({400000 + id, id, PropRecord{id, 400000 + id, id}});
    // This must come before the win is posted, since the win is what leads to the finish request
    // that the reply answers.
    fakeReply("pve/finish", {HttpResponse::kOk, Json::object({{"data", encode(result)}}).dump()});
    post(NotifycationBattleWin, 0);
    game.untilShown("doneButton");
    game.settle();
    game.picture("level-up");
    game.tap("doneButton");
    game.picture("without-stars");
});

const GalleryPage score("battle-score", Start::veteran, [](Gallery& game) {
    // Both replies are set before the stage starts: the first supplies the battle itself, and the
    // second answers the report of a defeat.
    fakeReply("pve/init", {HttpResponse::kOk, sampleInitReply(gameData().requirePass(kScoreStageId))});
    fakeReply("pve/defeat", {HttpResponse::kOk, "{}"});
    startStage(game, kScoreStageId, STATE_TYPE_DAILY_TASK);
    game.wait(20);
    game.picture("fight");
    // The engine stops a fight before it tells of the loss, so the score stays the one reported.
    post(NotifycationSetBattleState, BattleState::stop);
    post(NotifycationBattleLost);
    game.wait(1);
    game.picture("complete");
});

const GalleryPage defeat("battle-defeat", Start::veteran, [](Gallery& game) {
    startStage(game, 100151);
    game.tap("mBattleAutoFightBtn");
    post(NotifycationBattleHeroDead, 2);
    game.wait(4);
    game.picture("elite");
    post(NotifycationBattleLost);
    game.wait(1);
    game.picture("advice");
});

const GalleryPage arena("battle-arena", Start::veteran, [](Gallery& game) {
    // The opponent is kept because the replay further down needs the name and level, which the
    // recorded request is not asked for.
    const OpponentRecord opponent = startArenaFight(game);
    game.untilShown("mBattlePvpLayerEnemyHeroLayer");
    game.wait(0.5);
    game.picture("fight");
    game.untilShown("mCombatPvpSettleLayer", 120);
    game.picture("settlement");
    // The log is read from the form of the latest arena battle request, so the replay shows the
    // fight just pictured. It can only work after that fight has been requested, and before
    // another one replaces it as the latest.
    use<BattleRoutes>().EntryPvpBattleReplay(game.requests("arena/battle").back().request.form->at("log"),
                                             {.enName = opponent.name, .enLevel = opponent.level});
    awaitFight(game);
    game.wait(3);
    game.picture("replay");
    game.advanceClock(60);
    switchToScreen({});
    game.settle();
    startArenaFight(game);
    retreat(game);
    game.picture("lost");
});

const GalleryPage reveal("battle-new-hero", Start::newcomer, [](Gallery& game) {
    // Searching from the back finds the last rare hero in the table. The result is dereferenced at
    // once, so the table must hold at least one.
    const HeroConfig& rare = *std::ranges::find_if(gameData().hero.rbegin(), gameData().hero.rend(), isRare);
    PlayGetNewHeroAnimationETRL(rare.id, rare.rank, CommonPopupLayer());
    game.wait(1);
    game.picture("rare");
    // Lets the first reveal run its full length before the second is started on the same popup
    // layer.
    game.wait(kHeroRevealSeconds);
    // Takes a hero from the player's own list, so this reveal is for one already owned. The list
    // must not be empty.
    PlayGetNewHeroAnimationETRL(use<HeroData>().getHeros().back()->hero_id, 1, CommonPopupLayer());
    game.wait(1);
    game.picture("owned");
});

}  // namespace
}  // namespace velmora
