/*
 * Carries a finished or abandoned fight to the next screen. A victory goes through the light
 * overlay, the report and its reply, and then to the settlement, the first hero's reveal or the
 * entry screen. A loss returns to the entry screen, or starts the tutorial stage again for a new
 * player. Since taps, timers and guide updates can ask for the same step twice, isOver(),
 * _reported and _leaving each let the first request through and drop the rest.
 */
#include "base/settings.h"
#include "core/routes/battle.h"
#include "core/routes/campaign.h"
#include "core/routes/guide.h"
#include "core/routes/hero.h"
#include "core/screen_switch.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "data/squad_data.h"
#include "link/requests.h"
#include "modules/battle/settlement_screen.h"
#include "modules/battle/stage_screen.h"
#include "modules/common/guide_cues.h"

namespace velmora {
namespace {

constexpr Id kFirstVictoryDialogue = 1001012;
constexpr Id kStartHero = 1001;
constexpr float kScoreSignSeconds = 2.5f;

StageEntryType entryType() { return use<CampaignState>().CommonStageType; }

bool inFirstBattle() { return use<GuideRoutes>().getCurGuideIndexGL() < GUIDE_SECOND; }

void revealStartHero() {
    use<GuideRoutes>().PlayGetNewHeroAnimation(kStartHero, 1, CommonPopupLayer(), [] { switchToScreen({}); });
}

}  // namespace

ScreenRecord stageEntryScreen() {
    switch (entryType()) {
        case STATE_TYPE_DAILY_TASK: return orHome(use<CampaignRoutes>().DailyPassLayer.getPopupParam());
        case STATE_TYPE_HERO_INFO: return orHome(use<HeroRoutes>().HeroLayer.getPopupParam());
        default: return orHome(use<CampaignRoutes>().WorldMapLayer.getPopupParam());
    }
}

void BattleLayer::battleWin(int stars) {
    if (isOver()) return;
    // Stars count at star nodes alone: a win with 3 stars at any other stage is reported with 0.
    _battle.starCount = PveData::isStarNode(_stage.id) ? stars : 0;
    use<PlayerData>().battleWin(_stage.id);
    use<CampaignState>().bBattleWin = true;
    FinishOverlay& overlay = battleFinishLayerCreate([this] { battleSendFinishRequest(); });
    const auto turned = [this] { onVictoryLightTurned(); };
    if (inFirstBattle()) {
        // A tap could otherwise finish the overlay and send the report before the guide's closing
        // dialogue has been shown.
        overlay.ignoreTaps();
        overlay.showVictory(200, 2, turned);
    } else {
        overlay.showVictory(600, 3, turned);
    }
    // Done on victory alone, since a loss sends the new player back into the same stage.
    if (entryType() == STATE_TYPE_NEW_PLAYER) use<SquadData>().removeNewPlayerDatas();
}

/// In the first battle the guide's update takes over from here, and reports once no dialogue is on show.
void BattleLayer::onVictoryLightTurned() {
    _lightTurned = true;
    const auto& guide = use<GuideRoutes>();
    // At GUIDE_FIRST_8 the overlay must wait for the dialogue started below; at any other step it
    // can finish now.
    if (guide.getCurGuideIndexGL() != GUIDE_FIRST_8) return _overlay->finish();
    playGuideDialogue(kFirstVictoryDialogue);
}

void BattleLayer::battleSendFinishRequest() {
    if (std::exchange(_reported, true)) return;
    const PveInitRequest::Reply& fight = _battle.BattleInitRequestData;
    // The digest is made from the reply that opened the fight, so that reply must still be in
    // _battle. The survivor count is kept even when the stage has no survivor rule.
    const PveFinishRequest report{.star = _battle.starCount,
                                  .survivor = _stars.survivorCount(),
                                  .pvekey = stageDigest(fight.monster, fight.prop, use<Settings>().text("pve_secret"))};
    const auto answered = [this](const ReplyTo<PveFinishRequest>& reply) {
        if (reply.ok()) return BattleWinCallBack(reply.data);
        // The report may be sent again after a refusal, but not until the player has closed the
        // error.
        whenErrorPopupCloses(*this, [this] { _reported = false; });
    };
    PveData::reportVictory(_stage, report, {owner(), answered});
}

void BattleLayer::BattleWinCallBack(const CombatResult& result) {
    // Stored before the switch, because the settlement screen shows what it finds in CombatData.
    _battle.CombatData = result;
    if (_battle.isScoreBattle()) return returnToEntry();
    UILayerSwitch(BattleLayerExit, inFirstBattle() ? revealStartHero : CombatSettleLayerEnter);
}

void BattleLayer::battleLost() {
    if (isOver()) return;
    use<CampaignState>().bBattleWin = false;
    FinishOverlay& overlay = battleFinishLayerCreate([this] { battleLostAnimFinish(); });
    if (_battle.isScoreBattle()) {
        // A score battle ends through this path too: it reports its score, shows the completed
        // sign and closes by itself after 2.5 seconds.
        reportScore();
        overlay.showLoss("ccb/BattleComplete.ccbi");
        overlay.finishAfter(kScoreSignSeconds);
    } else if (entryType() == STATE_TYPE_NEW_PLAYER) {
        overlay.showLoss("ccb/BattleFailed.ccbi");
    } else {
        overlay.showLossWithAdvice(BattleLayerExit);
    }
}

void BattleLayer::battleLostAnimFinish() {
    if (entryType() != STATE_TYPE_NEW_PLAYER) return returnToEntry();
    if (std::exchange(_leaving, true)) return;
    // This screen's exit goes along with the request, so the old fight can be closed when the new
    // one is entered.
    use<BattleRoutes>().EntryPveBattle(kTutorialStageId, STATE_TYPE_NEW_PLAYER,
                                       {.pveType = BattleSceneType::battlePve, .UILayerExit = BattleLayerExit});
}

void BattleLayer::onBattleLayerExitClick() {
    // Comes before the checks, so a paused director runs again even when the click is then
    // ignored.
    use<Director>().resume();
    if (_leaving || entryType() == STATE_TYPE_NEW_PLAYER) return;
    // The fight would otherwise run on, and might end, until the screen has changed.
    use<NotificationCenter>().post(NotifycationSetBattleState, BattleState::stop);
    if (_battle.isScoreBattle()) reportScore();
    returnToEntry();
}

void BattleLayer::reportScore() const {
    // The score is copied because the line may become free after this screen has gone.
    whenLineIsFree(wholeRun(), [score = _pveBattleScore] { sendRequestToServerPost(PveDefeatRequest{score}); });
}

void BattleLayer::returnToEntry() {
    if (std::exchange(_leaving, true)) return;
    // Set before the switch, so the entry screen can find it when it opens.
    if (_battle.isScoreBattle()) use<CampaignState>().DailyPassEnterTag = DailyPassEntry::afterScoreBattle;
    switchToScreen(stageEntryScreen());
}

}  // namespace velmora
