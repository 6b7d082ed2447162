/*
 * Runs the world map's limited-time stage from banner to fight. The banner looks up the record for
 * the shown city and tab, shows itself while time is left and hides itself when its count ends. A
 * tap hands the record, the stage's table entry and the seconds left to the panel, which runs a
 * count of its own. Both counts work from a fixed end moment in server time, so a late tick shows
 * the right time and does not stretch the count.
 */
#include "modules/campaign/limited_stage.h"

#include <fmt/core.h>

#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/global_events.h"
#include "core/routes/battle.h"
#include "core/routes/campaign.h"
#include "core/server_time.h"
#include "core/time_format.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "modules/campaign/stage_icons.h"
#include "modules/campaign/world_map.h"

namespace velmora {
namespace {

// Declared ahead because the panel passes it on as a callback, while its body needs the complete
// class.
void BattleLimitInfoLayerExit();

/// A limited-time stage: its price in diamonds, the fights and the time left, its enemies and its drops.
class BattleLimitInfoLayer final : public DrevokUIBase {
public:
    BattleLimitInfoLayer(const LimitBattleRecord& limitInfo, const PassConfig& pveData, std::int64_t limitTime,
                         const StagePanelParam& arg)
        : DrevokUIBase("BattleLimitInfoLayer", {.ccbiPath = "ccb/BattleLimitInfoLayer.ccbi",
                                                .presentation = Presentation::panel,
                                                .priority = arg.priority,
                                                .parent = CommonPopupLayer()}),
          _limitInfo(limitInfo),
          _pveData(pveData),
          _limitTime(limitTime),
          _arg(arg) {}

private:
    void _addListeners() override {
        addListener("onEnterClick", [this] { enterBattleHandler(); });
        addListener("closeHandler", BattleLimitInfoLayerExit);
    }

    void _initComplete() override {
        fillData();
        _countdown.start(getChild<Label>("mLimitEnterCount"), _limitTime);
    }

    // The tick writes into the countdown held by this screen, so the count has to end with the
    // screen.
    void _onDestroy() override { _countdown.stop(); }

    void fillData() const {
        setText("mLimitDrevokDesc",
                Util::getLan("DESC_Worldmap_PvepassMonster") + std::to_string(enemyTotal(_pveData)));
        setText("mLimitCost", limitedStagePrice(_limitInfo));
        // `n` counts the fights already used: were the limit 3 and `n` 1, this would read 2/3.
        setText("mLimitEnterTime", fmt::format("{}/{}", kLimitedStageFights - _limitInfo.n, kLimitedStageFights));
        fillBanner(getView(), _pveData);
        fillEnemies(getChild("mDrevokArea"), _pveData, false);
        fillDrops(getChild("mPropArea"), _pveData);
    }

    // Fights, time and diamonds are checked in that order, and the first that fails ends the
    // attempt with its own message. The time is the live count, not the value the panel was opened
    // with.
    void enterBattleHandler() {
        if (_limitInfo.n >= kLimitedStageFights)
            return CommonNote(Util::getLan("LIMIT_MISSION_FINISH"), NoteType::unique);
        if (_countdown.secondsLeft() <= 0) return CommonNote(Util::getLan("DESC_StateEnd"), NoteType::unique);
        const Amount price = limitedStagePrice(_limitInfo);
        if (!use<PlayerData>().cashIsEnough(price)) return DiamondNeedPopup(BattleLimitInfoLayerExit);
        // The confirmation copies the id and the parameters and does not capture the panel, so it
        // does not depend on the panel still being open.
        createPopup(Util::getLan("LIMIT_MISSION_DESC4"), Util::getLan("LIMIT_MISSION_DESC3", price),
                    [id = _pveData.id, arg = _arg] {
                        globalDispatcher().send(begin_entry_battle);
                        use<BattleRoutes>().EntryPveBattle(
                            id, arg.stageType, {.pveType = BattleSceneType::battlePve, .UILayerExit = arg.UILayerExit});
                        BattleLimitInfoLayerExit();
                    });
    }

    // A copy, since the banner overwrites its own record when it looks up another city or tab.
    LimitBattleRecord _limitInfo;
    const PassConfig& _pveData;
    std::int64_t _limitTime;
    StagePanelParam _arg;
    LimitCountdown _countdown;
};

void BattleLimitInfoLayerExit() { closeScreen<BattleLimitInfoLayer>(); }

}  // namespace

// Stops the old count first, so that two ticks never write to one label. With 10 seconds the label
// starts at 9; with 1 the count is over at once, and `ended` runs before this returns.
void LimitCountdown::start(Label& label, std::int64_t seconds, std::function<void()> ended) {
    stop();
    label.setShownBriefly();
    // The first second is taken off at once, as the banner has shown the time for a moment already.
    const std::int64_t endsAt = use<ServerTime>().momentIn(seconds - 1);
    // The label is held by a handle: if it goes away, the count still runs to its end and calls
    // `ended`.
    const auto tick = [this, endsAt, shown = Handle<Label>(label), ended = std::move(ended)] {
        _secondsLeft = use<ServerTime>().secondsUntil(endsAt);
        if (shown) shown->setText(formatSecNum2Str(_secondsLeft));
        if (_secondsLeft > 0) return;
        // Stopped before `ended` runs, so that a count started from within `ended` is not
        // cancelled here.
        stop();
        if (ended) ended();
    };
    // Scheduled before the first tick is made by hand, so that a count with no time left can
    // cancel its own schedule in that tick.
    use<Scheduler>().everyOnWall(_running, 1, tick);
    tick();
}

// Has to run again when the shown city or tab changes, as the tap handler uses the record stored
// here.
void LimitedStageBanner::checkShowLimitBattle() {
    const auto& shown = use<CampaignState>();
    _limitBattleStaticData = PveData::getLimitBattleData(shown.CitySenceId, shown.curEctype);
    showLimitBattleUi(_limitBattleStaticData && PveData::secondsLeft(*_limitBattleStaticData) > 0);
}

// May be called with true only while a record is stored, since its time is read from there.
void LimitedStageBanner::showLimitBattleUi(bool isShow) {
    _screen.getChild("mLimitBattleLayer").setVisible(isShow);
    if (!isShow) return _countdown.stop();
    _countdown.start(_screen.getChild<Label>("mLimitBattleTime"), PveData::secondsLeft(*_limitBattleStaticData),
                     [this] { showLimitBattleUi(false); });
}

// Opens nothing without a record or a table entry for it. The panel's count takes off one more
// second: with 60 left on the banner it opens at 59.
void LimitedStageBanner::onLimitBattleClicked() const {
    const PassConfig* stage = _limitBattleStaticData ? PveData::getPveByCfgId(_limitBattleStaticData->id) : nullptr;
    if (!stage) return;
    openScreen<BattleLimitInfoLayer>(*_limitBattleStaticData, *stage, _countdown.secondsLeft(),
                                     StagePanelParam{.UILayerExit = WorldMapLayerExit});
}

}  // namespace velmora
