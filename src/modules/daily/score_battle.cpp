/*
 * Runs the score battle screen, where one countdown decides what the main button does. The raid
 * record in the campaign state says whether the window is open and how long is left; a refresh
 * turns that into a fixed end moment, and a one-second ticker counts towards it. Closed means a
 * note, open with time left means an offer to revive for diamonds, and open at zero leads to the
 * fight. Apart from this, the rank board is requested from the server and fills the score, the own
 * rank and the list behind the rank button.
 */
#include "modules/daily/score_battle.h"

#include <fmt/core.h>

#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/routes/battle.h"
#include "core/screen.h"
#include "core/server_time.h"
#include "core/time_format.h"
#include "data/campaign_state.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "host/audio/audio.h"
#include "link/requests.h"
#include "modules/daily/daily_screen.h"
#include "modules/daily/score_boards.h"
#include "rules/score_battle.h"

namespace velmora {
namespace {

// The touch cover is lifted after this time even when no reply has come.
constexpr double kReleaseMillis = 1000;
// Counted from the building of the screen, not from the moment the first request goes out.
constexpr double kSecondRequestMillis = 1200;
/// A window further off than this is tomorrow's.
constexpr int kTodayIsOver = 16 * kSecondsPerHour;

// Looked up on each use and not kept by the screen, so a refresh reads what the state holds by
// then.
RaidRecord& raid() { return use<CampaignState>().UserDailyPassInfo.raid; }

class PveScoreBattleLayer final : public DrevokUIBase {
public:
    PveScoreBattleLayer() : DrevokUIBase("PveScoreBattleLayer", {.ccbiPath = "ccb/PveScoreBattleLayer.ccbi"}) {}

private:
    void _addListeners() override {
        addListener("onPveScoreRuleClicked", PveScoreRulesLayerEnter);
        addListener("onPveScoreRankClicked", [this] { PveScoreRankLayerEnter(_pveScoreData.list); });
        addListener("onPveScoreMainClicked", [this] { onPveScoreMainClicked(); });
        addListener("onPveScoreBackClicked", PveScoreBattleLayerExit);
    }

    void _initComplete() override {
        use<Audio>().playMusic("sound/music/main.mp3");
        getChild<Label>("mPveScoreTime").setShownBriefly();
        _refreshInfoHandler(true);
        observe(use<PlayerData>(), PlayerData::need_refreshPveScore_info, [this] { _refreshInfoHandler(false); });
        whenLineIsFree(*this, [this] { requestInitData(); });
        const auto askAgain = [this] {
            if (!_initedStatus) requestInitData();
        };
        setTimeout(askAgain, kSecondRequestMillis);
    }

    /// When the screen is built, the caption follows the first tick; on a refresh it comes before it.
    void _refreshInfoHandler(bool building) {
        _open = raid().state == RaidRecord::kOpen;
        // An open window counts down the wait for a revive, a closed one the time until it opens.
        _scoreTimeValue = _open ? raid().wait : raid().time;
        // At exactly 16 hours the two cases differ: building compares 57599 and says that the
        // battle will start, a refresh compares 57600 and says that it has ended.
        const std::int64_t untilOpen = building ? _scoreTimeValue - 1 : _scoreTimeValue;
        setLang("mPveScoreTimeDesc", _open                       ? "Incoming_ReviveTime"
                                     : untilOpen >= kTodayIsOver ? "Incoming_End"
                                                                 : "Incoming_StartTime");
        // Without this, each refresh would leave one more ticker running beside the new one.
        use<Scheduler>().cancel(_ticker);
        // The first second is taken off at once.
        _scoreEndsAt = use<ServerTime>().momentIn(_scoreTimeValue - 1);
        _ticker = use<Scheduler>().everyOnWall(*this, 1, [this] { _pveScoreTimeUpdate(); });
        // Fills the label without waiting a second. It must follow the start of the ticker,
        // because a countdown that is already over goes straight to endWait, which cancels
        // `_ticker`.
        _pveScoreTimeUpdate();
    }

    void _pveScoreTimeUpdate() {
        // Worked out from the end moment and not counted down by one, so a late or skipped tick
        // does not make the clock drift.
        _scoreTimeValue = use<ServerTime>().secondsUntil(_scoreEndsAt);
        if (_scoreTimeValue <= 0) return endWait();
        getChild("mPveScoreClock").setVisible(true);
        setText("mPveScoreTime", _open ? fmt::format("{:02}", _scoreTimeValue) : formatSecNum2Str(_scoreTimeValue));
    }

    // Ends either wait, for the window or for the revive, without asking the server: from here on
    // the main button goes by the time of day.
    void endWait() {
        _open = true;
        _scoreTimeValue = 0;
        use<Scheduler>().cancel(_ticker);
        getChild("mPveScoreClock").setVisible(false);
    }

    void _setPveScoreBattleLayerCanTouch(bool canTouch) const {
        getChild("mPveScoreSwallowLayer").setVisible(!canTouch);
    }

    void requestInitData() {
        _setPveScoreBattleLayerCanTouch(false);
        setTimeout([this] { _setPveScoreBattleLayerCanTouch(true); }, kReleaseMillis);
        sendRequestToServerPost(*this, RaidRankRequest{}, [this](const ReplyTo<RaidRankRequest>& reply) {
            // A reply lifts the cover early, and a failed one does so too. After a failure
            // `_initedStatus` stays false, which lets the second request go out.
            _setPveScoreBattleLayerCanTouch(true);
            if (reply.ok()) dealInitData(reply.data);
        });
    }

    void dealInitData(const RankBoard& board) {
        _pveScoreData = board;
        _initedStatus = true;
        // A player without a rank counts as 0 and is shown as not in the list.
        const int rank = board.rank.rank.value_or(0);
        setText("mPveScoreCoin", board.rank.value);
        setText("mPveScoreBox", rank > 0 ? std::to_string(rank) : Util::getLan("Desc_NotInList"));
    }

    void onPveScoreMainClicked() {
        if (!_open) return CommonNote(Util::getLan("Incoming_TimeNotUp"), NoteType::unique);
        // Time left while `_open` is set can only be the revive wait, so the closed case has to be
        // ruled out first.
        if (_scoreTimeValue > 0) return offerRevive();
        // `_open` stays set when the window passes with the screen still up, so the hour is
        // checked again at the click.
        if (isRaidTime(use<Clock>().secondsOfLocalDay(use<ServerTime>().now()))) return fight();
        CommonNote(Util::getLan("Incoming_End"), NoteType::unique);
    }

    void offerRevive() {
        const std::string text = Util::getLan("Incoming_ReviveText1") + '\n' + Util::getLan("Incoming_ReviveText2");
        // The popup may be answered after the screen has gone, so `this` is used only once the
        // owner proves alive.
        createPopupWithDiamon(" ", text, RaidReviveRequest::kDiamonds, [this, screen = owner()] {
            if (screen.alive()) revive();
        });
    }

    void revive() {
        if (!use<PlayerData>().cashIsEnough(RaidReviveRequest::kDiamonds)) return DiamondNeedPopup();
        PveData::requestRaidRevive({owner(), [this] {
                                        // Stops the ticker and hides the clock first, so no revive
                                        // wait is left on the screen behind the battle.
                                        endWait();
                                        fight();
                                    }});
    }

    static void fight() {
        use<BattleRoutes>().EntryPveBattle(
            raid().id, STATE_TYPE_DAILY_TASK,
            {.pveType = BattleSceneType::battlePveScore, .UILayerExit = DailyPassLayerExit});
    }

    bool _open = false;
    /// Until the window opens; once it is open, until the squad has revived.
    std::int64_t _scoreTimeValue = 0;
    /// Server milliseconds at which `_scoreTimeValue` reaches 0.
    std::int64_t _scoreEndsAt = 0;
    // Replaced by each refresh and cancelled by endWait.
    TimerId _ticker{};
    // Empty until the first good reply; the rank button shows whatever it holds at the click.
    RankBoard _pveScoreData;
    bool _initedStatus = false;
};

}  // namespace

void PveScoreBattleLayerEnter() { openScreen<PveScoreBattleLayer>(); }

void PveScoreBattleLayerExit() { closeScreen<PveScoreBattleLayer>(); }

}  // namespace velmora
