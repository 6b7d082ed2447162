/*
 * Runs the dungeon screen: it asks for the floors, turns taps into requests and plays out the
 * replies. A tap on a cell blocks the screen and sends a request; the reply arrives as a
 * PlunderData event, the handler reads lastResult, updates the stored cell and the grid, and works
 * through the result's events. PlunderData is the shared state: its current level selects the
 * floor that grid and labels draw. The screen stays blocked while a chest or enemy popup is open,
 * until plunderCanTouch arrives.
 */
#include "modules/plunder/plunder_screen.h"

#include <fmt/core.h>

#include "components/boards.h"
#include "components/rules_page.h"
#include "components/system_popups.h"
#include "core/dialogs.h"
#include "core/routes/arena.h"
#include "core/routes/squads.h"
#include "core/screen.h"
#include "data/player_data.h"
#include "data/plunder_data.h"
#include "host/audio/audio.h"
#include "link/requests.h"
#include "modules/plunder/chest_popups.h"
#include "modules/plunder/enemy_panel.h"
#include "modules/plunder/floor_grid.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr double kSecondRequestMillis = 1200;
constexpr int kRuleCount = 9;

void PlunderRulesLayerEnter() {
    showBigPage(Util::getLan("Desc_RulesDesc"),
                {makePageHeading("Desc_RulesDesc"), makePageLines("Plunder_instruction", kRuleCount)},
                kBigPopupListSize);
}

// With num above zero it asks for confirmation, quoting the diamond price, before it sends the
// request. Otherwise a player below the VIP level for a second reset gets a popup, and others a
// plain note.
void _resetPlunderHandler() {
    if (use<PlunderData>().dungeon().num > 0) {
        createPopup(" ", Util::getLan("Plunder_Reset_Warning1", PlunderResetRequest::kDiamonds),
                    [] { use<PlunderData>().requestPlunderReset(); });
    } else if (userVipData().vip < PlunderResetRequest::kSecondResetVip) {
        createPopupExt4(" ", Util::getLan("Plunder_Reset_Warning2"), Util::getLan("Plunder_Reset_Warning3"));
    } else {
        CommonNote(Util::getLan("Plunder_Reset_Warning4"), NoteType::unique);
    }
}

void _gotoSquadsHandler() {
    use<DialogManager>().popupUI({PlunderLayerExit, PlunderLayerEnter}, use<SquadRoutes>().SquadsLayer.getPopupParam());
}

/// The dungeon, one floor at a time. It is blocked while a tap or its result is being handled.
class PlunderLayer final : public DrevokUIBase {
public:
    explicit PlunderLayer(const PlunderParam& param)
        : DrevokUIBase("PlunderLayer", {.ccbiPath = "ccb/PlunderLayer.ccbi", .exit = PlunderLayerExit}),
          _fight(param.fight) {}

private:
    void _addListeners() override {
        addListener("onPlunderBackClick", [] { use<DialogManager>().returnPre(); });
        addListener("onPlunderGoSquadsClicked", _gotoSquadsHandler);
        addListener("onPlunderRuleClicked", PlunderRulesLayerEnter);
        addListener("onPlunderShopClicked", [] { use<ArenaRoutes>().MineShop(ShopTypeConstants::PLUNDER); });
        addListener("onPlunderResetClicked", _resetPlunderHandler);
    }

    void _initUI() override {
        _plunder.clear();
        // Built here and not in the constructor, as it needs the container from the loaded layout;
        // hence the optional.
        _grid.emplace(getChild("mPlunderChestScrollLayer"), [this](Id cellId) { _setSelectChestItem(cellId); });
        showLabels();
        use<Audio>().playMusic("sound/music/main.mp3");
    }

    void _initComplete() override {
        // All observers are in place before the first request goes out, so its reply cannot be
        // missed.
        observe(_plunder, PlunderData::plunderInit_ok, [this] { firstData(); });
        observe(_plunder, PlunderData::plunderReset_ok, [this] { wasReset(); });
        // The event brings no data of its own. lastResult must be set before this event or the
        // three result events below are raised, as it is dereferenced unchecked.
        observe(_plunder, PlunderData::plunderOpenChest_ok, [this] { cellOpened(*_plunder.lastResult()); });
        observe(_plunder, PlunderData::plunderResult, [this] { enemyBeaten(*_plunder.lastResult()); });
        observe(_plunder, PlunderData::plunderSkipResult, [this] { enemyBeaten(*_plunder.lastResult()); });
        observe(_plunder, PlunderData::plunderBoxQuit_ok, [this] { chestGivenUp(*_plunder.lastResult()); });
        observe(_plunder, PlunderData::plunderRefreshChest, [this] { refreshChestByOpenData(); });
        observe(_plunder, PlunderData::plunderCanTouch, [this] { _setPlunderLayerCanTouch(true); });
        // The cell is redrawn from what is stored, and the chest popup is closed.
        observe(_plunder, PlunderData::plunderOpenSpBox_failed, [this] {
            refreshChestByOpenData();
            PlunderOpenBoxLayerExit();
        });
        observe(use<PlayerData>(), PlayerData::survival_changed, [this] { showLabels(); });

        // Stays blocked until showFloor has a floor to show.
        _setPlunderLayerCanTouch(false);
        whenLineIsFree(*this, [this] { _plunder.requestInitData(); });
        const auto askAgain = [this] {
            // Asks again only if no floor has been shown after 1.2 seconds. Should both replies
            // come, firstData runs twice, which it allows for.
            if (!_initedStatus) _plunder.requestInitData();
        };
        setTimeout(askAgain, kSecondRequestMillis);
    }

    void _setPlunderLayerCanTouch(bool canTouch) const { getChild("mPlunderSwallowLayer").setVisible(!canTouch); }

    // The floor on show.

    void firstData() {
        // Takes the outcome out of the field, so a second run of firstData does not claim the same
        // win again.
        const auto fight = std::exchange(_fight, {});
        // A fight from a floor deeper than the dungeon now reaches is dropped: after a fight on
        // floor 3 with only floor 1 present, the current floor is shown and no result is
        // requested.
        const bool foughtHere = fight && fight->plunderfightLevel <= _plunder.deepestLevel();
        showFloor(foughtHere ? fight->plunderfightLevel : _plunder.currentLevel());
        if (!foughtHere || !fight->won) return;
        // False marks a fought win, where the enemy panel passes true for a skip. The reply comes
        // back as plunderResult and goes to enemyBeaten.
        whenLineIsFree(*this, [this, id = fight->plunderfightChestId] { _plunder.requestPlunderResult(id, false); });
    }

    void wasReset() { showFloor(_plunder.currentLevel()); }

    void showFloor(int level) {
        _initedStatus = true;
        // The level is set first, because the grid and the labels read it from PlunderData.
        _plunder.setCurrentLevel(level);
        _grid->_refreshPluanderMap();
        showLabels();
        _setPlunderLayerCanTouch(true);
    }

    /// The special chests of this floor that are finished.
    std::int64_t _getOpenBoxNum() const {
        const PlunderMap* floor = atPosition(_plunder.dungeon().info, _plunder.currentLevel());
        const auto finished = [](const PlunderCell& cell) {
            return cell.t == PlunderCell::kSpecialBox && cell.s == PlunderCell::kDone;
        };
        // A floor without data counts as zero.
        return floor ? std::ranges::count_if(*floor, finished) : 0;
    }

    void showLabels() const {
        const int level = _plunder.currentLevel();
        setLang("mPlunderLevelInfo", "PLUNDER_LEVELDESC", level, kDungeonFloors);
        // Finished special chests against the floor's number, such as 2/3; _dealGoDownLevel
        // compares the same two values.
        setText("mPlunderBox", fmt::format("{}/{}", _getOpenBoxNum(), _plunder.getOpenedNumByLevel(level)));
        setText("mPlunderSkipTimes", Util::getLan("PLUNDER_SKIPDESC") + std::to_string(_plunder.dungeon().skip));
        setText("mPlunderCoin", use<PlayerData>().getPlunderCoint());
    }

    void _dealGoDownLevel() {
        const int level = _plunder.currentLevel();
        // At 3 of 3 the player goes straight down; at 2 of 3 he is asked first.
        if (_getOpenBoxNum() >= _plunder.getOpenedNumByLevel(level)) return showFloor(level + 1);
        // The answer may come after the screen has gone, so it is checked before use. The level is
        // captured, so the answer leads below the floor the question was about.
        createPopup(" ", Util::getLan("Next_Without_Box"), [this, screen = owner(), level] {
            if (screen.alive()) showFloor(level + 1);
        });
    }

    // Taps and their results.

    void _setSelectChestItem(Id cellId) {
        const int level = _plunder.currentLevel();
        const PlunderCell* cell = _plunder.getChestDataByIdLevel(cellId, level);
        if (!cell) return;
        const bool uncovered = cell->s == PlunderCell::kOpened;
        if (cell->t == PlunderCell::kStart && uncovered && level > 1) return showFloor(level - 1);
        if (cell->t == PlunderCell::kExit && level < _plunder.deepestLevel()) return _dealGoDownLevel();
        if (cell->t != PlunderCell::kExit && !_needTouchLight(*cell)) return;
        // A chest that is already uncovered needs no request: the popup opens without first
        // rewards.
        if (cell->t == PlunderCell::kSpecialBox && uncovered) return _showPlunderOpenBox(*cell, std::nullopt);
        // Blocks only when the request returns true; otherwise no reply would come to unblock the
        // screen.
        _setPlunderLayerCanTouch(!_plunder.requestOpenChest(cellId, level));
    }

    void cellOpened(const PlunderResult& result) {
        // The player may have changed floors since the tap; the result then only unblocks the
        // screen.
        const bool onThisFloor = result.level == _plunder.currentLevel();
        const PlunderCell* cell = onThisFloor ? _plunder.getChestDataByIdLevel(result.id, result.level) : nullptr;
        if (!cell || cell->s == PlunderCell::kDone) return _setPlunderLayerCanTouch(true);
        // A cell that is already face up is not turned again. This is how a second tap on an
        // uncovered enemy reaches the battle panel.
        if (cell->s == PlunderCell::kOpened) return _dealChestOpenEvent(result, true);
        // Stored before the flip, which copies the cell as it starts.
        _plunder.setChestDataByIdLevel(result, result.level);
        // The result is copied into the callback, because it runs after the animation, when
        // lastResult may have changed. Until then the screen stays blocked.
        _grid->flip(result.id, [this, result] {
            _dealChestOpenEvent(result, false);
            refreshChestByOpenData();
        });
    }

    // No flip is needed, as an enemy is face up before it can be fought or skipped.
    void enemyBeaten(const PlunderResult& result) {
        _dealChestOpenEvent(result, true);
        store(result);
    }

    void chestGivenUp(const PlunderResult& result) {
        store(result);
        _setPlunderLayerCanTouch(true);
    }

    void store(const PlunderResult& result) {
        // Comes before the refresh, which draws from PlunderData.
        _plunder.setChestDataByIdLevel(result, result.level);
        refreshChestByOpenData();
    }

    void refreshChestByOpenData() const {
        const auto& result = _plunder.lastResult();
        // An id from another floor could name a different cell on this one, so the cell is redrawn
        // only when the levels match. The labels are refreshed either way.
        if (result && result->level == _plunder.currentLevel()) _grid->refreshCell(result->id);
        showLabels();
    }

    /// Unblocks whatever the events are; a popup that one of them opens blocks again.
    void _dealChestOpenEvent(const PlunderResult& result, bool isOpened) {
        _setPlunderLayerCanTouch(true);
        for (const PlunderEvent& event : result.d) {
            switch (event.event) {
                case PlunderEvent::kItems: takeRewards(result, decode<RewardList>(event.v)); break;
                case PlunderEvent::kNextLevel: _gotoNextMap(event.v); break;
                case PlunderEvent::kFight:
                    // A newly uncovered enemy is only shown; the panel opens on the next tap.
                    if (isOpened) _gotoPlunderBattle(result, decode<std::vector<TeamPosition>>(event.v));
                    break;
                default: break;
            }
        }
    }

    // Special chests show rewards in their own popup and exits in the floor reward popup; other
    // cells only get short notes.
    void takeRewards(const PlunderCell& cell, const RewardList& rewards) {
        if (cell.t == PlunderCell::kSpecialBox) return _showPlunderOpenBox(cell, rewards);
        if (cell.t != PlunderCell::kExit) return _showGetProps(cell, rewards);
        PlunderMapRewardLayerEnter(rewards);
    }

    void _showGetProps(const PlunderCell& cell, const RewardList& rewards) const {
        for (const RewardItem& reward : rewards) {
            // Only the two currencies are announced here, and the cell blinks for gold alone.
            // Other items pass without a note.
            if (reward.prop_id == GOLD_PROP_ID) {
                _grid->blink(cell.id);
                CommonHuobiNote("main_interface_money.png", reward.num);
            } else if (reward.prop_id == ALIVE_PROP_ID) {
                CommonHuobiNote("icon_plunder.png", reward.num);
            }
        }
    }

    /// The player stays on this floor, whose exit now leads down.
    void _gotoNextMap(const Json& value) {
        const int level = _plunder.currentLevel();
        // On the last floor the event carries rewards; on the others it carries the map of the
        // next floor.
        if (level >= kDungeonFloors) return PlunderMapRewardLayerEnter(decode<RewardList>(value));
        // Added only from the deepest floor, so a repeated event cannot add the same floor twice:
        // with 2 as both current and deepest level, the map becomes floor 3.
        if (level == _plunder.deepestLevel()) _plunder.addNewChestMapDataLevel(decode<PlunderMap>(value), level + 1);
        _plunder.initCurrentLevel();
        // Puts back the level read at the start, whatever initCurrentLevel has chosen.
        _plunder.setCurrentLevel(level);
    }

    void _showPlunderOpenBox(const PlunderCell& chest, const std::optional<RewardList>& firstRewards) const {
        // Must follow the unblocking in _dealChestOpenEvent, or the dungeon would stay open to
        // taps behind the popup.
        _setPlunderLayerCanTouch(false);
        PlunderOpenBoxLayerEnter(chest, firstRewards);
    }

    void _gotoPlunderBattle(const PlunderCell& enemy, const std::vector<TeamPosition>& squad) const {
        _setPlunderLayerCanTouch(false);
        PlunderBattleInfoLayerEnter(enemy, squad);
    }

    PlunderData& _plunder = use<PlunderData>();
    /// Until the first data has come.
    std::optional<PlunderFightOutcome> _fight;
    std::optional<FloorGrid> _grid;
    // Set by showFloor; it stops the second request.
    bool _initedStatus = false;
};

}  // namespace

void PlunderLayerEnter(const PlunderParam& param) { openScreen<PlunderLayer>(param); }

void PlunderLayerExit() { closeScreen<PlunderLayer>(); }

// Other modules reach the dungeon through PlunderRoutes, so this has to run before they use these
// entries.
void wirePlunderRoutes() {
    auto& routes = use<PlunderRoutes>();
    routes.PlunderLayer = {PlunderLayerExit, PlunderLayerEnter};
    routes.PlunderBattleInfoLayerExit = PlunderBattleInfoLayerExit;
}

}  // namespace velmora
