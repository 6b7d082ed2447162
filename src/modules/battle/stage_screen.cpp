/*
 * Runs a stage fight's screen from opening to close. _initUI sets the controls, registers the
 * observers and starts a repeating callback, and _initComplete opens with a dialogue or the
 * heroes' entry before it posts the scene's details. Click handlers then change the shared
 * StageBattleContext, redraw from it and post the new state to the fight. The tutorial runs on one
 * step index in GuideRoutes: skills that become ready and pointers that are shown move it on, and
 * BattleLayerGuideUpdate polls it and acts on the step it finds.
 */
#include "modules/battle/stage_screen.h"

#include "core/routes/guide.h"
#include "core/toast.h"
#include "core/unlock_levels.h"
#include "data/campaign_state.h"
#include "data/squad_data.h"
#include "host/ui.h"
#include "modules/common/guide_cues.h"

namespace velmora {
namespace {

constexpr Id kFirstSkillDialogue = 2001;
constexpr Id kAutoFightDialogue = 4017;
constexpr Id kSkillTipStage = 100102;
constexpr Id kAutoFightTipStage = 100107;

void holdFight() { use<NotificationCenter>().post(NotifycationSetBattleState, BattleState::hold); }

/// Answers whether the tip is due, and then counts it as given.
bool takeFeatureTip(int trigger) {
    const auto& guide = use<GuideRoutes>();
    bool& shown = use<StageBattleContext>().featureTipShown;
    const int tag = GetNewFuncTagByLevel(trigger);
    // Two gates apply: featureTipShown lets one tip through while it stays set, and the guide's
    // own record stops a tip that was given before. A true answer uses the tip up, so callers test
    // their stage id first.
    if (shown || guide.IsNewFuncEnd(tag)) return false;
    guide.NewFuncGuideEnd(tag);
    shown = true;
    return true;
}

}  // namespace

// _stage is bound to the row that staticData points to now, so the stage must be chosen before the
// screen is opened, and the row must outlive it.
BattleLayer::BattleLayer()
    : BattleScreen("BattleLayer", BattleLayerExit, use<StageBattleContext>().BattleSpeedDefault),
      _stage(*use<CampaignState>().StageInfoTable.staticData) {}

void BattleLayer::_addListeners() {
    addListener("onBattleLayerPauseClick", [this] { pause(); });
    addListener("onBattleLayerResumeClick", [this] { resume(); });
    addListener("onBattleLayerExitClick", [this] { onBattleLayerExitClick(); });
    addListener("onBattleSpeedUpClick", [this] { onBattleSpeedUpClick(); });
    addListener("onBattleAutoFightClicked", [this] { onBattleAutoFightClicked(); });
    addListener("onBattleNewDrevokClicked", [this] { setBattleNewDrevokInfoShow(true); });
    addListener("onBattleNewDrevokCloseClicked", [this] { setBattleNewDrevokInfoShow(false); });
    addListener("battleSkillBtnClick", battleSkillBtnClick);
}

void BattleLayer::_initUI() {
    BattleScreen::_initUI();
    if (_battle.isScoreBattle()) {
        // A score battle stays at speed 1, whatever default the constructor passed on;
        // onBattleSpeedUpClick refuses to change it. The caption replaces the icon because the
        // counter then carries the score.
        applySpeed(1);
        getChild("mBattleLayerDrevokNumSprite").setVisible(false);
        getChild("mBattleScoreCaption").setVisible(true);
    }
    getChild("mBattleLayerDrevokNumSprite").parent()->setVisible(!_battle.isElite());
    if (_stage.id != kTutorialStageId) _slots.markLockedPositions();
    // Taken before any kill banner has played; BattleLayerMassiveKill puts the layer back here
    // before each run.
    _killBannerHome = getChild("mBattleLayerKillLayer").position();
    // The coin counter climbs through a number a frame, and none of them comes again.
    getChild<Label>("mBattleLayerGold").setShownBriefly();
    showAutoFight();
    observeEvents();

    // The first update runs at once, so the buttons that the guide locks are already off before
    // the callback's first turn.
    BattleLayerGuideUpdate();
    setScheduleCallback(
        [this] {
            _loot.BattleLayerGoldNumberUpdate();
            BattleLayerGuideUpdate();
        },
        0);
}

void BattleLayer::_initComplete() {
    if (!_battle.BattleHavePassed && _stage.start_dialogue_id != 0) {
        // On a stage not yet passed, the heroes' entry is handed to the dialogue to run, so they
        // don't walk in behind it.
        use<GuideRoutes>().TalkLayerEnter(_stage.start_dialogue_id, moveHeroesIn, false);
    } else {
        moveHeroesInSoon();
    }
    use<NotificationCenter>().post(NotifycationBattleSceneCreate,
                                   {.sceneId = _stage.id,
                                    .battlePvpFlag = _battle.BattlePveType,
                                    .battleInitReqStr = _battle.BattleInitRequestStr,
                                    .battleHeroPosInfo = positionsOf(SquadData::getPVStationedHeros()),
                                    .autoFightingState = _battle.AutoFightState});
}

void BattleLayer::_onDestroy() {
    BattleScreen::_onDestroy();
    // onBattleStart picks the music by this id, so it has to last as long as the screen does.
    use<CampaignState>().BattlePveCityId = 0;
}

HeroLook BattleLayer::lookOf(Id heroId) const { return ownedLook(heroId, SquadData::TYPE_PVE); }

std::vector<std::string_view> BattleLayer::functionButtons() const {
    return {"mBattlePauseBtn", "mBattleSpeedUpBtn", "mBattleAutoFightBtn", "mBattleAutoFightBtn2"};
}

void BattleLayer::onBattleStart() {
    playBattleMusic(use<CampaignState>().BattlePveCityId);
    if (_stage.id != kTutorialStageId) return;
    use<NotificationCenter>().post(NotifycationBattleHeroSpInit,
                                   {{1001, 400}, {1016, 200}, {1013, 0}, {1006, 0}, {1007, 0}, {1009, 0}});
}

// Static, so that the guide's callback in pointAtSkill can cast a skill without holding on to the
// screen.
void BattleLayer::battleSkillBtnClick(const Button& button) {
    castSkill(button);
    use<GuideRoutes>().removeNewFuncGuidePointer();
}

void BattleLayer::onBattleLayerStatusChange(bool paused) {
    BattleScreen::onBattleLayerStatusChange(paused);
    getChild<Button>("mBattleLayerNewDrevokBtn").setEnabled(!paused);
    // The info panel opens through a call with true, so hiding it here on false also covers a
    // resume that didn't come from the panel's own close button.
    if (!paused) getChild("mBattleNewDrevokLayer").setVisible(false);
}

void BattleLayer::onBattleSpeedUpClick() {
    if (_battle.isScoreBattle()) return CommonNote(Util::getLan("Incoming_Nospeedup"), NoteType::unique);
    cycleSpeed();
}

void BattleLayer::onBattleAutoFightClicked() {
    const int level = use<UnlockLevels>().LEVEL_AUTOFIGHT_UNLOCK;
    if (userData().level < level) return CommonNote(Util::getLan("SQUAD_OPENED_LIMIT", level), NoteType::unique);
    // Flipped first, because showAutoFight and the notification below both read the new value.
    // With an unlock level of 10, a player at level 9 gets the note and one at level 10 gets here.
    _battle.AutoFightState = !_battle.AutoFightState;
    showAutoFight();
    _slots.setBattleHeroSkillEnable(true);
    use<GuideRoutes>().removeNewFuncGuidePointer();
    use<NotificationCenter>().post(NotifycationSetAutoFightingState, _battle.AutoFightState);
}

void BattleLayer::showAutoFight() {
    _slots.setAutoFight(_battle.AutoFightState);
    getChild("mBattleAutoFightBtn").setVisible(!_battle.AutoFightState);
    getChild("mBattleAutoFightBtn2").setVisible(_battle.AutoFightState);
}

void BattleLayer::onSkillReady(Button& button) {
    const auto& guide = use<GuideRoutes>();
    // Before GUIDE_FIRST_6, a ready skill on a button tagged 0 or 1 moves the guide one step;
    // BattleLayerGuideUpdate picks that up on its next turn.
    if (guide.getCurGuideIndexGL() < GUIDE_FIRST_6 && button.tag() <= 1) guide.incCurGuideIndexGL(1);
    if (_stage.id == kAutoFightTipStage && takeFeatureTip(AUTOMATIC_BATTLE)) {
        guide.TalkLayerEnter(kAutoFightDialogue, {}, true);
        // Just one of the two auto fight buttons is visible at a time, so the pointer must go to
        // the one that matches the state.
        Node& onShow = getChild(_battle.AutoFightState ? "mBattleAutoFightBtn2" : "mBattleAutoFightBtn");
        guide.SetPointerForBtn(onShow, PointerSide::above);
    }
    if (_stage.id == kSkillTipStage && takeFeatureTip(SECOND_BATTLE))
        guide.SetPointerForBtn(button, PointerSide::above);
}

void BattleLayer::BattleLayerGuideUpdate() {
    const auto& guide = use<GuideRoutes>();
    const int step = guide.getCurGuideIndexGL();
    if (step == GUIDE_FIRST_1) {
        playGuideDialogue(kFirstSkillDialogue);
        holdFight();
    } else if (step == GUIDE_FIRST_2) {
        // pointAtSkill moves the index on as soon as the pointer is up; otherwise the next turn
        // would add a second pointer for the same step.
        pointAtSkill("mBattleSkill0");
    } else if (step == GUIDE_FIRST_3) {
        holdFight();
        pointAtSkill("mBattleSkill1");
    } else if (step < GUIDE_SECOND && _lightTurned && !guide.getTalkLayerVisibleFlag()) {
        // _lightTurned is set by the overlay's own callback, so _overlay exists here. This branch
        // can be reached on many turns in a row; battleSendFinishRequest drops repeats while a
        // report is out.
        _overlay->finish();
    }
    // Before GUIDE_SEVEN the buttons are switched off again on each turn, which undoes any
    // enabling done elsewhere. From that step on they are left as they are, not switched on.
    if (step >= GUIDE_SEVEN) return;
    for (const char* button : {"mBattlePauseBtn", "mBattleSpeedUpBtn", "mExitBattleBtn"}) {
        getChild<Button>(button).setEnabled(false);
    }
}

void BattleLayer::pointAtSkill(std::string_view outlet) {
    const auto& guide = use<GuideRoutes>();
    const Handle<Button> button = getChild<Button>(outlet);
    guide.GuideLayerEnter(
        button.get(),
        [button] {
            // The tap may come after the button has gone, so the callback keeps a handle and tests
            // it instead of holding a reference.
            if (button) battleSkillBtnClick(*button);
        },
        PointerSide::above);
    guide.incCurGuideIndexGL(1);
}

void BattleLayerEnter() { openScreen<BattleLayer>(); }

void BattleLayerExit() {
    // The screen works on the battle's context while it is open, so it is closed before the battle
    // is cleared.
    closeScreen<BattleLayer>();
    clearBattle();
}

}  // namespace velmora
