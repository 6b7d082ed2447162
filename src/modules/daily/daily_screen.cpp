/*
 * Runs the screen of daily activities, from fetching its records to showing prizes and the raid's
 * countdown. openDailyPass fetches first and switches screens only on success, so the layer can
 * read UserDailyPassInfo at once. After a score battle the layer opens without that fetch, so it
 * reopens the battle's screen and fetches the records itself. DailyPassEnterTag in the shared
 * state tells these two ways in apart and must be set before the layer opens.
 */
#include "modules/daily/daily_screen.h"

#include <fmt/core.h>

#include "components/energy_display.h"
#include "components/reward_popups.h"
#include "core/game_tables.h"
#include "core/global_events.h"
#include "core/routes/campaign.h"
#include "core/routes/guide.h"
#include "core/screen.h"
#include "core/server_time.h"
#include "core/unlock_levels.h"
#include "data/callback.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "host/audio/audio.h"
#include "host/director.h"
#include "link/requests.h"
#include "modules/daily/copy_panels.h"
#include "modules/daily/score_battle.h"
#include "rules/score_battle.h"

namespace velmora {
namespace {

// Shorter than the delay before the fetch, so the score battle is open again by the time a reply
// can refresh or close it.
constexpr double kReopenScoreBattleMillis = 40;
constexpr double kRefetchMillis = 80;
// The alert starts five minutes before the raid opens.
constexpr int kBubbleFrom = kRaidOpens - 5 * kSecondsPerMinute;
constexpr float kAboveRewards = 200;
constexpr int kDailyBuildings = 5;

/// The street, which fills the window, and its buildings are scenes of many parts.
ShownFirst dailyCopiesShownFirst() {
    ShownFirst shown{.covers = {{"daily_street.png", winSize()}}};
    for (int building = 1; building <= kDailyBuildings; ++building) {
        shown.frames.push_back(fmt::format("daily_building{}.png", building));
    }
    return shown;
}

void openDailyPass() {
    const auto enter = [](bool fetched) {
        if (!fetched) return;
        // Set before the switch, because the new layer reads it in _initComplete.
        use<CampaignState>().DailyPassEnterTag = DailyPassEntry::fresh;
        switchToScreen({DailyPassLayerExit, DailyPassLayerEnter});
    };
    // Both callbacks belong to the whole run, since the screen that asked is replaced when the
    // reply arrives.
    whenLineIsFree(wholeRun(), [enter] { PveData::requestDailyPass({wholeRun(), enter}); });
}

void onBuilding3Clicked() {
    const int level = gameData().gameconf.UNLOCK_INCOMING;
    // Below the level the tap only brings a notice, with the level needed added to its end.
    if (use<PlayerData>().getLevel() >= level) return PveScoreBattleLayerEnter();
    CommonNote(Util::getLan("EquipStren_Note_LevelNeed") + std::to_string(level));
}

/// A street of five buildings: two with daily copies, the score battle, and two that are boarded up.
class DailyPassLayer final : public DrevokUIBase {
public:
    DailyPassLayer()
        : DrevokUIBase("DailyPassLayer", {.ccbiPath = "ccb/DailyStageLayer.ccbi", .exit = DailyPassLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onDailyPassBackClicked", [] { switchToScreen({}); });
        // The route is read when the layer opens, so the campaign routes must have been wired by
        // then.
        addListener("onEnergyBuyClicked", use<CampaignRoutes>().onEnergyBuyClicked);
        addListener("onBuilding1Clicked", [] { showDailyCopies(1); });
        addListener("onBuilding2Clicked", [] { showDailyCopies(2); });
        addListener("onBuilding3Clicked", onBuilding3Clicked);
        for (const char* closed : {"onBuilding4Clicked", "onBuilding5Clicked"}) {
            addListener(closed, [] { CommonNote(Util::getLan("Worldmap_PopupTitle_NotOpen")); });
        }
    }

    void _initUI() override {
        DailyPassTopInfoInit();
        // The figures at the top are redrawn when the bar is reported stale and when the cash
        // changes, as either can happen while the layer stays open.
        observe(globalDispatcher(), top_bar_stale, [this] { DailyPassTopInfoInit(); });
        observe(use<PlayerData>(), PlayerData::cash_changed, [this] { DailyPassTopInfoInit(); });
        use<Audio>().playMusic("sound/music/1003_bgm.mp3");
        // Visiting the screen is what completes the hint about its unlocking.
        use<GuideRoutes>().NewFuncGuideEnd(GetNewFuncTagByLevel(use<UnlockLevels>().LEVEL_DAYLYPASS_UNLOCK));
    }

    void _initComplete() override {
        if (_state.DailyPassEnterTag == DailyPassEntry::afterScoreBattle) {
            // Reset at once, so that the battle's return is handled a single time.
            _state.DailyPassEnterTag = DailyPassEntry::fresh;
            setTimeout(onBuilding3Clicked, kReopenScoreBattleMillis);
            setTimeout([this] { whenLineIsFree(*this, [this] { refetch(); }); }, kRefetchMillis);
        } else {
            // The records were fetched just before the switch, so the countdown and the prize can
            // start without another request.
            enableDailypassPveScoreUpdate();
            showPrize();
        }
        showDailyPveScoreAlert();
    }

    void _onDestroy() override { _state.DailyPassEnterTag = DailyPassEntry::left; }

    void DailyPassTopInfoInit() const {
        CreateEnergyTime(getChild("mMainLayerEnergeTimeLayer"), getChild<ProgressBar>("mEnergyProgressBar"));
        setText("mLabelTTFMoney", use<PlayerData>().getGold());
        setText("mLabelTTFDiamond", use<PlayerData>().getCash());
    }

    void refetch() {
        PveData::requestDailyPass({*this, [this](bool fetched) {
                                       // Without new records the score battle that was just
                                       // reopened would show old ones, so it is closed and the
                                       // street stays.
                                       if (!fetched) return PveScoreBattleLayerExit();
                                       enableDailypassPveScoreUpdate();
                                       // The record is replaced and its countdown restarted before
                                       // the score battle is told to redraw.
                                       use<PlayerData>().refreshPveScore();
                                       showPrize();
                                   }});
    }

    void showPrize() const {
        // Takes the prize out of the shared state, leaving an empty list there, so the same prize
        // is not shown again when the layer is next opened.
        const RewardList prize = std::exchange(_state.UserDailyPassInfo.prize, {});
        if (prize.empty()) return;
        PropRewardNewLayerEntry(prize, {.priority = COMPOPUP_PRIORITY});
        CommonNote(Util::getLan("Incoming_PrizePaid"), NoteType::unique, {.offsetY = kAboveRewards});
    }

    /// Keeps the record current for the next opening of the score battle.
    void enableDailypassPveScoreUpdate() {
        // A countdown may already run for the earlier record; two of them would write to the same
        // fields.
        use<Scheduler>().cancel(_raidCountdown);
        // Looks the field up on each call instead of keeping a reference: an open raid counts down
        // its wait, any other state its time.
        const auto left = [this]() -> std::int64_t& {
            RaidRecord& raid = _state.UserDailyPassInfo.raid;
            return raid.state == RaidRecord::kOpen ? raid.wait : raid.time;
        };
        // The end is fixed once and each tick measures the distance to it, so late or missed ticks
        // add no error: with 90 seconds at the start and 30 gone by, the field reads 60 even if
        // some ticks were skipped.
        const std::int64_t endsAt = use<ServerTime>().momentIn(left());
        const auto tick = [this, left, endsAt] {
            std::int64_t& seconds = left();
            if (seconds > 0) {
                seconds = use<ServerTime>().secondsUntil(endsAt);
                // A raid that was not open becomes open when its time reaches 0, and the same tick
                // then cancels the countdown. An open raid whose wait runs out stays open.
                if (seconds == 0) _state.UserDailyPassInfo.raid.state = RaidRecord::kOpen;
            }
            // Also ends a countdown that had nothing left at the start, without changing the
            // state.
            if (seconds <= 0) use<Scheduler>().cancel(_raidCountdown);
        };
        _raidCountdown = use<Scheduler>().everyOnWall(*this, 1, tick);
    }

    void showDailyPveScoreAlert() {
        const int now = use<Clock>().secondsOfLocalDay(use<ServerTime>().now());
        const int secondsLeft = kRaidLastMinute - now;
        // Shown from five minutes before the opening up to the last minute, and not at all when a
        // second or less remains. Times are seconds of the local day, worked out from the server's
        // time.
        if (now < kBubbleFrom || secondsLeft <= 1) return;
        getChild("mScoreAlert").setVisible(true);
        // Hides the alert on a screen that stays open: with 300 seconds left the delay is 300000
        // milliseconds.
        setTimeout([this] { getChild("mScoreAlert").setVisible(false); }, 1000.0 * secondsLeft);
    }

    CampaignState& _state = use<CampaignState>();
    TimerId _raidCountdown{};
};

}  // namespace

void DailyPassLayerEnter() { openScreen<DailyPassLayer>(); }

void DailyPassLayerExit() {
    // Clears the layer only when this screen is open, so a late call leaves another screen alone.
    if (findScreen<DailyPassLayer>()) ClearUILayer();
}

// Gives the campaign routes their daily entries, so it must run before anything opens the daily
// screen through them.
void wireDailyRoutes() {
    auto& routes = use<CampaignRoutes>();
    routes.DailyPassLayer = {DailyPassLayerExit, DailyPassLayerEnter};
    routes.dailyShownFirst = dailyCopiesShownFirst;
    routes.openDailyPass = openDailyPass;
}

}  // namespace velmora
