// The fight controls of the arena screen: the rest between fights, new opponents, and starting or buying a fight.

#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/node_util.h"
#include "core/popup_stack.h"
#include "core/time_format.h"
#include "data/game_config.h"
#include "data/player_data.h"
#include "modules/arena/arena_layer.h"

namespace velmora {
namespace {

/// From here the purchase is offered, though only BUY_ARENA_VIP may make it.
constexpr int kOfferedFromVip = 2;
constexpr float kPopupTextSize = 32;

}  // namespace

// _initData calls this, so the controls are set again from the model's wait each time arena
// figures arrive. A wait of 0 also ends a countdown that is still running.
void PvpLayer::_handleChangeHeroButton() {
    const int wait = _pvp.getNextFightTime();
    setLang("mRobWarButtonChange", wait > 0 ? "Desc_ResetTime" : "Desc_ChangeEnemy");
    if (wait > 0) return startCountdown(wait);
    stopCountdown();
}

void PvpLayer::startCountdown(int seconds) {
    // An earlier timer has to go first, or two timers would take _remainTime down by two each
    // second.
    stopCountdown();
    _remainTime = seconds;
    _timeIndex = setScheduleCallback([this] { countdownTick(); }, 1);
    getChild("mRobWarDescNext").setVisible(true);
    auto& clock = getChild<Label>("mRobWarCountDownTime");
    clock.setShownBriefly();
    clock.setVisible(true);
    getChild("mRobWarRewardDesc").setVisible(false);
}

void PvpLayer::countdownTick() {
    // Counts down before it shows: a wait of 3 gives 2, 1 and 0, and the third tick ends the rest.
    --_remainTime;
    setText("mRobWarCountDownTime", GetLeftTimeFormat(_remainTime));
    if (_remainTime > 0) return;
    stopCountdown();
    // _refreshHandler and _arenaHandler ask the model, not _remainTime, and go on refusing while
    // its wait is above 0.
    _pvp.setNextFightTime(0);
    setLang("mRobWarButtonChange", "Desc_ChangeEnemy");
}

void PvpLayer::stopCountdown() {
    // The exchange empties _timeIndex as it cancels, so a second call finds no timer.
    if (const auto timer = std::exchange(_timeIndex, std::nullopt)) use<Scheduler>().cancel(*timer);
    // _onDestroy comes through here too: the timer must still be cancelled, but the nodes below
    // are left alone once the screen is destroyed.
    if (isDestroyed()) return;
    getChild("mRobWarDescNext").setVisible(false);
    getChild("mRobWarCountDownTime").setVisible(false);
    getChild("mRobWarRewardDesc").setVisible(true);
}

void PvpLayer::_refreshHandler() {
    if (_pvp.getNextFightTime() > 0) return;
    if (_pvp.oppList().empty()) return CommonNote(Util::getLan("Desc_NoExchangeEnemy"), NoteType::unique);
    // Squads are cached by opponent uid. Emptying the cache makes the next draw fetch them again,
    // even for a uid seen before.
    _dicOppSquads.clear();
    _oppHeroList->clearSelection();
    _setSelectOppHero(nullptr);
    _pvp.requestRefresh();
}

void PvpLayer::_arenaHandler() {
    // While a squad is on its way, _oppSquads can still hold that of the opponent selected before,
    // and a fight would pair the two wrongly.
    if (_isGettingOppSquads) return;
    if (!_oppSquads) return CommonNote(Util::getLan("Desc_ChooseEnemy"), NoteType::unique);
    if (_pvp.getNextFightTime() > 0) return CommonNote(Util::getLan("Desc_CantRobNow"), NoteType::unique);
    // _selectOppHero needs no test here: showOppSquad alone fills _oppSquads, with an opponent
    // selected, and clearing the selection empties both.
    if (_pvp.getRemainCount() > 0) return void(_pvp.requestStartFight(*_selectOppHero, *_oppSquads));
    buyFight();
}

void PvpLayer::buyFight() {
    if (use<PlayerData>().getVIPLevel() < kOfferedFromVip) {
        return CommonNote(Util::getLan("Desc_BuyRobCountNeedVip"), NoteType::unique);
    }
    const auto [total, price] = GameConfig::getBuyPvpCountInfo();
    // The question stands above its price; the lowest line comes first.
    const Ref<Node> body = CreateMultiLayer(
        {CommonCreatLabelSpriteLabel(Util::getLan("Desc_NeedCost"), "diamond.png", std::to_string(price)),
         makeLabel(Util::getLan("Desc_RobCountNeed"), kPopupTextSize)});
    createPopupExt7(Util::getLan("Desc_Rob"), body, {}, [screen = owner(), this] {
        // The popup can outlast the screen, so `this` is used only once the captured owner proves
        // alive.
        CommonPopupBack();
        if (screen.alive()) confirmPurchase();
    });
}

void PvpLayer::confirmPurchase() {
    const auto& player = use<PlayerData>();
    const auto [total, price] = GameConfig::getBuyPvpCountInfo();
    if (player.getVIPLevel() < PvpData::BUY_ARENA_VIP) {
        return CommonNote(Util::getLan("pvp_buy_vip", PvpData::BUY_ARENA_VIP), NoteType::unique);
    }
    if (player.getBuyPvpCount() >= total) return CommonNote(Util::getLan("pvp_buy_over", total), NoteType::unique);
    if (!player.cashIsEnough(price)) return DiamondNeedPopup();
    // The fight is bought whether or not the arena is still there to start it.
    _pvp.requestBuyCount({owner(), [this] {
                              if (_selectOppHero && _oppSquads) _pvp.requestStartFight(*_selectOppHero, *_oppSquads);
                          }});
}

}  // namespace velmora
