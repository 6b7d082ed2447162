/*
 * Answers the home screen's buttons by leading to other screens through their routes. Some screens
 * are stacked with the home screen's exit and enter functions, some are switched to, and the rest
 * are opened by a function of the route itself. Where a level is required, the test comes first
 * and a refused tap goes no further. The entries take no arguments, so they can also serve as
 * follow-ups of guide dialogues.
 */
#include "modules/home/screen_entries.h"

#include "core/layers.h"
#include "core/routes/arena.h"
#include "core/routes/campaign.h"
#include "core/routes/forge.h"
#include "core/routes/friends.h"
#include "core/routes/guide.h"
#include "core/routes/hero.h"
#include "core/routes/items.h"
#include "core/routes/plunder.h"
#include "core/routes/recruit.h"
#include "core/routes/shop.h"
#include "core/routes/squads.h"
#include "core/screen_switch.h"
#include "core/timeout.h"
#include "core/toast.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/game_config.h"
#include "modules/home/home_screen.h"

namespace velmora {
namespace {

constexpr int kSkillsPage = 2;
// The tag by which onMainLayerRobWarClicked finds the mark on the arena button.
constexpr int kNewFuncMarkTag = 5;

/// Opens a screen whose back step enters the home screen afresh.
template <class... Param>
void stack(const ScreenRoute<Param...>& screen) {
    use<DialogManager>().popupUI({MainLayerExit, MainLayerEnter}, screen.getPopupParam());
}

// Tells the player about a refusal itself, so callers just test the result. The required level is
// enough: with 10 required, level 10 passes, while level 9 gets a toast naming 10.
bool hasReached(int level) {
    if (userData().level >= level) return true;
    CommonNote(Util::getLan("SQUAD_OPENED_LIMIT", level), NoteType::unique);
    return false;
}

// Shared by both campaign buttons, which differ in newestElite alone; both drop a pending
// dialogue.
void GoToWorldMap(bool newestElite) {
    switchToScreen(
        use<CampaignRoutes>().WorldMapLayer.getPopupParam({.newestElite = newestElite, .dropPendingDialogue = true}));
}

}  // namespace

void onPveEnterClicked() { GoToWorldMap(false); }

void onPve2EnterClicked() { GoToWorldMap(true); }

void onDailyPassClicked() {
    if (hasReached(use<UnlockLevels>().LEVEL_DAYLYPASS_UNLOCK)) use<CampaignRoutes>().openDailyPass();
}

void OpenPlunder() {
    if (hasReached(gameData().gameconf.UNLOCK_FUNCTION_PLUNDER_LEVEL)) stack(use<PlunderRoutes>().PlunderLayer);
}

void onMainLayerHeroClicked() { switchToScreen(use<HeroRoutes>().HeroLayer.getPopupParam()); }

void onMainLayerHeroClicked_1() {
    switchToScreen(use<HeroRoutes>().HeroLayer.getPopupParam({.selectIndex = kSkillsPage}));
}

// Also the follow-up of quest 13004 in kIntroductions, which takes a plain function without
// parameters.
void onMainLayerFabricateClicked() { stack(use<SquadRoutes>().SquadsLayer); }

void main2RaffLayer() {
    // Stopped before the recruiting screen is stacked, so that the home guide's driver is not left
    // running beneath it.
    use<GuideRoutes>().stopHomeGuideDriver();
    stack(use<RecruitRoutes>().RaffleLayer);
}

void onMainLayerEnterpotClicked() { stack(use<ItemRoutes>().WareHouseLayer_V2); }

void onIntensifyClicked() {
    // The test sits here rather than at the button, so it also covers the follow-up of quest
    // 13005.
    if (GameConfig::isOpened(GameConfig::getUnlockStrongEquip())) stack(use<ForgeRoutes>().IntensifyLayer);
}

void OpenBookIntensify() {
    if (GameConfig::isOpened(GameConfig::getUnlockBookIntensify())) stack(use<ForgeRoutes>().BookIntensifyLayer);
}

void OpenPvp() {
    if (GameConfig::isOpened(GameConfig::getPvpLevelLimit())) stack(use<ArenaRoutes>().PvpLayer);
}

void onMainLayerRobWarClicked() {
    if (!hasReached(use<UnlockLevels>().LEVEL_ROBWAR_UNLOCK)) return;
    // Reached only past the first level test; OpenPvp then applies its own. The outlet may be
    // missing, hence the check.
    if (Node* arena = findHomeOutlet("main_robButton")) arena->removeChildByTag(kNewFuncMarkTag);
    OpenPvp();
}

void onRankintList() { use<ArenaRoutes>().RankingListLayerEntry({}); }

void onMainLayerEmailClicked() { use<FriendRoutes>().EmailLayerEnter(); }

void onMainLayerFriendClicked() { use<FriendRoutes>().openFriends(); }

void onMainAchieveClicked() { stack(use<ShopRoutes>().MallLayer); }

void onMainLayerShopClicked() { switchToScreen(use<ShopRoutes>().ShopMainLayer.getPopupParam()); }

// Runs the step after a short wait, during which a node as large as the window swallows touches at
// ALERT_PRIORITY. Without a home screen the step is dropped, not postponed.
void afterPopupClosed(void (*step)()) {
    Node* home = homeView();
    if (!home) return;
    Node& guard = home->add<Node>();
    guard.setSize(winSize());
    guard.swallowTouches(ALERT_PRIORITY);
    // Meanwhile the home screen takes no touch, and the back key does nothing: a question to quit would stand over
    // the screen that opens.
    keepBackKeyWhileShown(guard);
    Timeout::setTimeout(
        guard,
        [&guard, step] {
            // The guard goes first, so that the screen opened by the step does not start with
            // touches swallowed and the back key held.
            guard.removeFromParent();
            step();
        },
        kAfterPopupMilliseconds);
}

}  // namespace velmora
