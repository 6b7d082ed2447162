/*
 * Runs the screen of a PvP fight, be it an arena fight, a plunder fight or a replay, with
 * PvpBattleContext telling them apart. A win, a loss, a time-out and the player's leaving all meet
 * in conclude, which settles the result and picks the overlay. An arena fight gathers its log
 * while it runs and is reported afterwards: a win when its overlay finishes, a loss at once. The
 * reply opens the settlement or fills in the loss panel, and leave goes back to the arena or the
 * plunder screen.
 */
#include "modules/battle/arena_screen.h"

#include <fmt/core.h>

#include "core/layout_parts.h"
#include "core/routes/arena.h"
#include "core/routes/plunder.h"
#include "core/screen_switch.h"
#include "core/toast.h"
#include "data/campaign_state.h"
#include "data/plunder_data.h"
#include "data/pvp_data.h"
#include "data/squad_data.h"
#include "host/ui.h"
#include "link/requests.h"
#include "modules/battle/arena_settlement.h"
#include "modules/battle/battle_context.h"
#include "modules/battle/battle_screen.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Reported when the fight ends before its log has been made into text. readBattleLog gives nothing
// for it, since it names no heroes.
constexpr std::string_view kUnfinishedLog = "{}";
constexpr double kTimeOutMillis = 1000;
constexpr float kLossSeconds = 3;

/// A finished fight is always left: for the home screen itself when that screen is not available.
void leaveFor(const ScreenRecord& screen) {
    if (!screen.available()) return void(switchToScreen({}));
    pushOverHome(BattlePvpLayerExit, screen);
}

class BattlePvpLayer : public BattleScreen {
public:
    BattlePvpLayer()
        : BattleScreen("BattlePvpLayer", BattlePvpLayerExit, use<PvpBattleContext>().BattlePvpSpeedDefault) {}

private:
    // Moves from unsent to waiting, then to refused or accepted. battlePvpSendFinishRequest reads
    // it to tell whether to send, wait, leave or stay.
    enum class Report { unsent, waiting, refused, accepted };

    void _addListeners() override {
        addListener("onBattlePvpPLayerPauseClick", [this] { pause(); });
        addListener("onBattlePvpLayerResumeClick", [this] { resume(); });
        addListener("onBattlePvpLayerExitClick", [this] { onBattlePvpLayerExitClick(); });
        addListener("onBattlePvpSpeedUpClick", [this] { cycleSpeed(); });
        addListener("onBattlePvpAutoFightClicked", [this] { onBattlePvpAutoFightClicked(); });
        // The buttons are enabled only in a plunder fight without auto-fight.
        addListener("battleSkillBtnClick", castSkill);
    }

    void _initUI() override {
        BattleScreen::_initUI();
        _slots.markLockedPositions();
        showAutoFight();
        getChild("mBattleAutoFightBtn").setVisible(!_battle.isReplay());
        getChild("mBattlePvpLayerTopBar").setVisible(!_battle.isPlunder());
        if (_battle.isReplay()) {
            showPlate("mPvpUserBg1", "Attacker", _battle.BattlePvpReplayUserInfo.attacker);
            showPlate("mPvpUserBg2", "Defender", _battle.BattlePvpReplayUserInfo.defender);
        }

        observe(NotifycationBattlePvpTimeOutLost, [this] { battlePvpTimeOutLost(); });
        observe(NotifycationPvpProgressUpdate, [this](int percent) { BattlePvpLayerProgressUpdate(percent); });
        // Followed under the same condition that shows the top bar above; a plunder fight has
        // neither.
        if (!_battle.isPlunder()) {
            observe(NotifycationTimeLimitStage, [this](int seconds) { showClock(seconds); });
            observe(NotifycationTimeLimitUpdate, [this](int seconds) { showClock(seconds); });
        }
        if (_battle.isArena()) keepLog();
    }

    void _initComplete() override {
        moveHeroesInSoon();
        use<NotificationCenter>().post(NotifycationBattleSceneCreate,
                                       {.sceneId = _battle.isPlunder() ? kPlunderSceneId : kArenaSceneId,
                                        .battlePvpFlag = _battle.BattlePvpType,
                                        .battleHeroPosInfo = positionsOf(_battle.BattleHeroPosInfoDatas),
                                        .battleHeroEnemyPosInfo = positionsOf(_battle.BattleHeroEnemyPosInfoDatas),
                                        .autoFightingState = autoFights()});
    }

    // A replay shows the heroes as they were logged, not as the player owns them now. A hero
    // missing from the log falls back to quality, level and star 1.
    HeroLook lookOf(Id heroId) const override {
        if (!_battle.isReplay())
            return ownedLook(heroId, _battle.isArena() ? SquadData::TYPE_PVP : SquadData::TYPE_PVE);
        const HeroShowEntry* logged = findBy(_battle.BattleHeroItemDatas, &HeroShowEntry::id, heroId);
        const HeroShowEntry hero = logged ? *logged : HeroShowEntry{};
        return {hero.quality, hero.level, hero.star,
                findBy(_battle.BattleHeroPosDatas, &StationedHero::id, heroId) != nullptr};
    }

    std::vector<std::string_view> functionButtons() const override {
        return {"mBattlePauseBtn", "mBattleSpeedUpBtn", "mBattleAutoFightBtn"};
    }

    void onBattleStart() override { playBattleMusic(use<CampaignState>().CitySenceId); }

    void showPlate(std::string_view back, std::string_view role, const NamePlate& plate) const {
        getChild(back).setVisible(true);
        getChild<Sprite>(fmt::format("mPvp{}Icon", role)).setFrame(plate.icon + "_head_y.png");
        setText(fmt::format("mPvp{}Name", role), plate.name);
        setText(fmt::format("mPvp{}Level", role), plate.level);
    }

    void BattlePvpLayerProgressUpdate(int percent) const {
        auto& fuse = getChild<ProgressBar>("mBattlePvpLayerBombLine");
        fuse.setPercentage(static_cast<float>(percent));
        // The spark sits where the bar ends: on a bar 400 wide, 25 percent puts it at 100. The
        // value is read back from the bar, so the two cannot part.
        getChild("mFuseFire").setX(fuse.size().width * fuse.percentage() / 100);
    }

    void keepLog() {
        // A reference into the shared context, so the observers below go on filling the same log.
        PvpBattleLog& log = _battle.BattleHeroBaseNeedInfoDatas;
        log.MHPS = _battle.BattleHeroPosInfoDatas;
        log.EHPS = _battle.BattleHeroEnemyPosInfoDatas;
        observe(NotifycationBattleRandomValues, [&log](const std::string& record) { log.BRST = record; });
        observe(NotifycationBattlePvpDeadTime, [this, &log](const std::string& record) {
            log.HEDST = record;
            // The text is made as soon as this record arrives, so BRST must have come by then. The
            // exchange leaves an empty log in the context, and nothing of this fight is carried
            // into the next.
            _pvpBattleInfoStr = battleLogText(std::exchange(log, {}));
        });
    }

    // Only a plunder fight gives the player the choice; the others always fight by themselves.
    bool autoFights() const { return !_battle.isPlunder() || _battle.autoPlunderFightState; }

    void showAutoFight() {
        _slots.setAutoFight(autoFights());
        getChild<Button>("mBattleAutoFightBtn").setFrame(autoFights() ? "sharing_open1.png" : "sharing_open.png");
    }

    void onBattlePvpAutoFightClicked() {
        if (!_battle.isPlunder()) return CommonNote(Util::getLan("PVP_ONLY_AUTO"), NoteType::unique);
        _battle.autoPlunderFightState = !_battle.autoPlunderFightState;
        showAutoFight();
        _slots.setBattleHeroSkillEnable(true);
        // Posted after the switch, so that the listeners get the new state.
        use<NotificationCenter>().post(NotifycationSetAutoFightingState, autoFights());
    }

    /// Leaving loses the fight.
    void onBattlePvpLayerExitClick() {
        use<NotificationCenter>().post(NotifycationSetBattleState, BattleState::stop);
        // Cleared before conclude, which reports a lost arena fight at once and would otherwise
        // send whatever text is there.
        _pvpBattleInfoStr.clear();
        conclude(false);
    }

    // The buttons are switched off before the loss is settled. A replay ends at once, any other
    // fight after 1000 milliseconds.
    void battlePvpTimeOutLost() {
        setBattleFuncBtn(false);
        setBattleStatusBtn(false);
        if (_battle.isReplay()) return conclude(false);
        setTimeout([this] { conclude(false); }, kTimeOutMillis);
    }

    void battleWin(int /*stars*/) override { conclude(true); }
    void battleLost() override { conclude(false); }

    /// A replay ends as the logged fight did, whatever has ended it now.
    void conclude(bool won) {
        // Several endings can reach this method for one fight; those that come once it is over are
        // dropped.
        if (isOver()) return;
        _won = _battle.isReplay() ? _battle.BattlePvpReplayWin : won;
        // The callback serves wins and losses alike, so battlePvpSendFinishRequest has to work out
        // from _won and _report what is left to do.
        FinishOverlay& overlay = battleFinishLayerCreate([this] { battlePvpSendFinishRequest(); });
        if (_won) return overlay.showVictory(600, 3, [&overlay] { overlay.finish(); });
        if (_battle.isPlunder()) return overlay.showLossWithAdvice(BattlePvpLayerExit, AdviceAfter::plunder);
        overlay.finishAfter(kLossSeconds);
        if (_battle.isReplay()) return void(overlay.showLoss("ccb/BattleFailed.ccbi"));
        // The panel is kept because the reward is written into it when the reply arrives. Its
        // close button leaves without waiting for that reply.
        _lossPanel = overlay.showLoss("ccb/BattlePvpFailed.ccbi", {{"onClose", [this](Button&) { leave(); }}});
        report();
    }

    void battlePvpSendFinishRequest() {
        // After an accepted win the settlement has taken over. After an accepted loss the panel
        // stays up with its reward until the player closes it, whereas a loss still waiting or
        // refused leaves here.
        if (_report == Report::accepted) return;
        if (!_won || !_battle.isArena() || _report == Report::refused) return leave();
        // A win that is still waiting does nothing, so finishing the overlay again cannot send a
        // second report.
        if (_report == Report::unsent) report();
    }

    /// The fight is paid for, so its report and its reward outlast the screen.
    void report() {
        _report = Report::waiting;
        // The reply may arrive after the screen has gone. It is therefore stored through use and
        // not through the member _battle, and this is touched only once the copied owner is known
        // to be alive.
        const auto onReply = [this, screen = owner()](const ReplyTo<ArenaBattleRequest>& reply) {
            if (reply.ok()) use<PvpBattleContext>().PvpCombatData = reply.data;
            if (screen.alive()) showReply(reply.ok());
        };
        // Bound to the whole run instead of this screen, or the reply would be lost when the
        // player leaves early.
        use<PvpData>().reportFight({.fuid = _battle.BattlePvpEnemyId, .log = _pvpBattleInfoStr, .win = _won},
                                   {wholeRun(), onReply});
    }

    void showReply(bool accepted) {
        _report = accepted ? Report::accepted : Report::refused;
        if (!accepted) return;
        if (_won) return UILayerSwitch(BattlePvpLayerExit, CombatPvpSettleLayerEnter);
        // Read from the context, so the reply must be stored there before showReply runs. Only the
        // first item is shown; an empty list shows RED_PROP_ID with a count of 0.
        const RewardList& items = _battle.PvpCombatData.items;
        const RewardItem first = items.empty() ? RewardItem{RED_PROP_ID, 0} : items.front();
        layoutPart<Sprite>(_lossPanel, "mConsolationIcon").setFrame(fmt::format("{}_prop_icon.png", first.prop_id));
        _lossPanel.setText("mConsolationCount", std::to_string(first.num));
    }

    void leave() {
        // The close button and the end of the overlay can both lead here; only the first call
        // changes the screen.
        if (std::exchange(_left, true)) return;
        if (!_battle.isPlunder()) return returnToArena();
        const auto& fight = use<PlunderData>().fight;
        leaveFor(
            use<PlunderRoutes>().PlunderLayer.getPopupParam({PlunderFightOutcome{fight.chestId, fight.level, _won}}));
    }

    PvpBattleContext& _battle = use<PvpBattleContext>();
    /// The log to report; empty when the player has left the fight.
    std::string _pvpBattleInfoStr{kUnfinishedLog};
    // Set only by a lost arena fight, the one case in which showReply writes to it.
    Layout _lossPanel;
    Report _report = Report::unsent;
    // Settled in conclude; the report, the reply and the plunder outcome all read it from here.
    bool _won = false;
    bool _left = false;
};

}  // namespace

void BattlePvpLayerEnter() { openScreen<BattlePvpLayer>(); }

// Also handed on as the way out when another screen takes over, so that leaving clears the battle
// as well as closing its screen.
void BattlePvpLayerExit() {
    closeScreen<BattlePvpLayer>();
    clearBattle();
}

void returnToArena() { leaveFor(use<ArenaRoutes>().PvpLayer.getPopupParam()); }

}  // namespace velmora
