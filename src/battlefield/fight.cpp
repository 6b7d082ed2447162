/*
 * Runs one fight on the battle screen: it builds a stage battle or a duel from the orders,
 * advances it in fixed ticks and passes what happens on to the view and the reporter. begin must
 * come first, as it creates the battle, the observers and the view. A move-in message then starts
 * the march, the end of the march opens the fighting, and an outcome leads to finish, which has
 * the result reported after a delay. The phase and the battle state together decide whether time
 * passes.
 */
#include "battlefield/fight.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/log.h"
#include "base/scope.h"
#include "battlefield/sim/duel.h"
#include "battlefield/sim/muster.h"
#include "battlefield/sim/stage_battle.h"
#include "host/notifications.h"
#include "host/scheduler.h"
#include "rules/constants.h"
#include "rules/game_data.h"

namespace velmora::battlefield {
namespace {

/// After a stall the fight slows down rather than leap ahead.
constexpr double kLongestFrameSeconds = 0.5;
/// The last blow is left to be seen before the screen covers it.
constexpr double kOutcomeDelaySeconds = 1.1;

// An unknown stage still gets a backdrop, because begin builds the view even when no battle could
// be prepared.
Id backdropOf(const GameData& tables, const Orders& orders) {
    if (orders.isDuel()) return orders.is(BattleSceneType::battlePvpPlunder) ? kPlunderSceneId : kArenaSceneId;
    const PassConfig* stage = tables.findPass(orders.scene.sceneId);
    return stage ? stage->backdrop : kFirstCityId;
}

}  // namespace

Fight::Fight(std::shared_ptr<const GameData> tables, Orders orders)
    : _tables(std::move(tables)), _orders(std::move(orders)) {
    wantUpdates();
}

void Fight::begin(Node& effectLayer) {
    try {
        _orders.isDuel() ? prepareDuel() : prepareStage();
        // A duel's constructor has already turned this on for the left, so in a plunder fight this
        // line puts the player's own setting in its place.
        _battle->field().setAutoCast(Side::left, _orders.isHandsOff() || _orders.scene.autoFightingState);
    } catch (const Error& error) {
        use<Log>().error(fmt::format("battle {} cannot be fought: {}", _orders.scene.sceneId, error.what()));
    }
    listen();
    setSize(parent()->size());
    _view.emplace(*this, effectLayer, backdropOf(*_tables, _orders), _viewer);
}

void Fight::prepareStage() {
    StagePlan plan = planStage(*_tables, _orders.scene.sceneId, _orders.scene.battleInitReqStr);
    plan.endless = _orders.is(BattleSceneType::battlePveScore);
    const auto squad = musterSquad(*_tables, _orders.heroes, _orders.scene.battleHeroPosInfo, Side::left);
    auto battle = std::make_unique<StageBattle>(*_tables, std::move(plan), squad, use<Random>().next());
    // The reporter refers to the battle object, which stays where it is when the pointer is moved
    // below. _battle is set last, so an error on the way leaves it null, which the other methods
    // take to mean that there is no fight.
    _reporter.emplace(*this, *battle, *_tables);
    _battle = std::move(battle);
}

void Fight::prepareDuel() {
    const bool replaying = _orders.is(BattleSceneType::battlePvpReplay);
    if (replaying && !_orders.replay) throw Error("a replay without its records");
    // Only the viewpoint changes: a viewer who was attacked watches from the right, while the
    // squads keep the sides that the recorded seed needs to give the same fight.
    if (replaying && !_orders.replay->viewerAttacked) _viewer = Side::right;

    const auto left = musterSquad(*_tables, _orders.heroes, _orders.scene.battleHeroPosInfo, Side::left);
    const auto right = musterSquad(*_tables, _orders.enemies, _orders.scene.battleHeroEnemyPosInfo, Side::right);
    auto duel =
        std::make_unique<Duel>(left, right, replaying ? Duel::seedOf(_orders.replay->BRST) : use<Random>().next());
    _reporter.emplace(*this, *duel, _viewer, _orders.isHandsOff());
    _battle = std::move(duel);
}

void Fight::listen() {
    auto& centre = use<NotificationCenter>();
    centre.addObserver(*this, NotifycationBattleHeroMoveIn, [this] { moveIn(); });
    centre.addObserver(*this, NotifycationSetBattleState, [this](BattleState state) {
        // A stop is final: a later run or hold is ignored.
        if (_state != BattleState::stop) _state = state;
    });
    if (!_battle) return;

    centre.addObserver(*this, NotifycationBattleTalkBullShit, [this](const std::string& key) { _view->say(key); });
    if (_orders.isHandsOff()) return;

    centre.addObserver(*this, NotifycationSetAutoFightingState,
                       [this](bool on) { _battle->field().setAutoCast(Side::left, on); });
    centre.addObserver(*this, NotifycationSetBattleHeroSkill, [this](int slot) { askForSkill(slot); });
    centre.addObserver(*this, NotifycationBattleHeroSpInit, [this](const std::map<Id, int>& sp) { setStartingSp(sp); });
}

void Fight::moveIn() {
    if (_phase != Phase::waiting) return;
    if (!_battle) {
        use<NotificationCenter>().post(NotifycationBattleAutoStartNow);
        return finish();
    }
    _phase = Phase::marching;
    publishEvents();
    _reporter->introduce();
}

void Fight::askForSkill(int slot) {
    // The slot counts the heroes in their given order, the fallen included, so slots do not shift
    // during a fight.
    const std::vector<FighterId> squad = _battle->heroes(Side::left);
    if (_phase != Phase::fighting || slot < 0 || slot >= std::ssize(squad)) return;
    Fighter& hero = _battle->field()[squad[static_cast<std::size_t>(slot)]];
    if (!hero.skillReady()) return _reporter->refuseSkill(hero);
    hero.castAsked = true;
}

void Fight::setStartingSp(const std::map<Id, int>& spByHero) {
    for (const FighterId id : _battle->heroes(Side::left)) {
        Fighter& hero = _battle->field()[id];
        if (const auto found = spByHero.find(hero.rowId); found != spByHero.end()) {
            hero.sp = std::clamp<double>(found->second, 0, kFullSp);
        }
    }
}

// The march goes on during a hold, but fighting needs run. The state starts at hold, so a fight
// that has marched up waits until run has been set.
bool Fight::isMoving() const {
    if (isRemoved() || _state == BattleState::stop) return false;
    return _phase == Phase::marching || (_phase == Phase::fighting && _state == BattleState::run);
}

void Fight::update(FrameTime time) {
    if (!_battle) return;
    if (isMoving()) _unspentSeconds += std::min<double>(time.game, kLongestFrameSeconds);
    // Any report may be answered by a hold, a stop or the end of the screen.
    while (isMoving() && _unspentSeconds >= kTickSeconds) {
        _unspentSeconds -= kTickSeconds;
        tick();
    }
    if (isRemoved()) return;
    // A hold can leave more than one tick unspent, so the share of the way to the next tick is
    // capped at 1.
    _view->follow(_battle->field(), std::min(1.0, _unspentSeconds / kTickSeconds), isMoving() ? time.game : 0);
}

void Fight::tick() {
    if (_phase == Phase::marching) {
        // march returns false once nobody has to walk; that tick only opens the fighting, and the
        // first step comes with the next one.
        if (_battle->field().march()) return;
        _phase = Phase::fighting;
        return _reporter->start();
    }
    _battle->step();
    publishEvents();
    _reporter->update();
    if (_battle->outcome() && !isRemoved()) finish();
}

void Fight::publishEvents() {
    for (const Event& event : std::exchange(_battle->field().events(), {})) {
        if (isRemoved()) return;
        _view->show(event, _battle->field());
        _reporter->report(event, *_view);
    }
}

void Fight::finish() {
    _phase = Phase::over;
    use<Scheduler>().after(*this, kOutcomeDelaySeconds, [this] {
        // Looked at when the delay is up, so a stop that comes in between still holds back the
        // result.
        if (_state == BattleState::stop) return;
        _reporter ? _reporter->conclude() : use<NotificationCenter>().post(NotifycationBattleLost);
    });
    if (!_battle) return;
    // The outcome is told from the left, so the cheering side does not depend on the viewer; after
    // a time-out nobody cheers.
    if (_battle->outcome() != Outcome::timedOut)
        _view->cheer(_battle->outcome() == Outcome::won ? Side::left : Side::right);
    _reporter->lockSkills();
}

}  // namespace velmora::battlefield
