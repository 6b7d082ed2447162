/*
 * Replays training on the bar while the potions gather in one order. Experience waits in
 * _pendingExp, and step() hands the bar as much as the present level lacks; the bar's completion
 * signal calls step() again until nothing is left or a cap is reached. When the server settles an
 * order for the hero shown, the bar is reset from the record and what is still unconfirmed is
 * played again.
 */
#include "modules/heroes/add_exp_manager.h"

#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/static_data.h"

namespace velmora {
namespace {

constexpr Amount kQuickStep = 9'999'999'999;

}  // namespace

AddExpManager::AddExpManager(Owner page, Node& bar, Label& barText)
    : _animator({.progressUI = bar, .progressText = barText}) {
    _animator.addObserver(page, ProgressEffect::complete, [this] { step(); });
    use<TrainingOrders>().addObserver(page, TrainingOrders::settled, [this](const HeroPtr& hero) {
        if (hero != _hero) return;
        readRecord();
        // What was fed while the request waited is played again, from the record as the server has it.
        _pendingExp = use<TrainingOrders>().unconfirmedExp(hero);
        start();
    });
}

void AddExpManager::addHero(const HeroPtr& uHero) {
    // Must come before the change of hero, or the next potions would join the order opened for the
    // former one.
    commit();
    _hero = uHero;
    readRecord();
}

void AddExpManager::readRecord() {
    finish();
    _animator.dropPending();
    _level = _hero ? _hero->level : 1;
    _animator.setProgress(_hero ? _hero->exp : 0, getTotal());
    if (isMaxExp()) showCapped();
}

void AddExpManager::addExp(Id potionId, Amount count) {
    if (!_order) _order = use<TrainingOrders>().open(_hero);
    _order->potions[potionId] += count;
    _pendingExp += count * gameData().requireProp(potionId).value;
}

void AddExpManager::start(bool quick) {
    if (_running) return;
    _running = true;
    if (quick) _animator.settings().incVal = kQuickStep;
    step();
}

void AddExpManager::commit() {
    if (!_order) return;
    finish();
    // The member is already null when submit runs, so potions fed later open a new order.
    use<TrainingOrders>().submit(std::exchange(_order, nullptr));
}

bool AddExpManager::isMaxExp() const {
    return _level >= use<PlayerData>().getLevel() && _animator.getCurValue() >= _animator.getEndValue();
}

Amount AddExpManager::missingExp() const { return std::max<Amount>(0, getTotal() - _animator.getCurValue()); }

Amount AddExpManager::getTotal() const { return ExpData::getSafeExpValByLevel(_level); }

// Shows a full bar with the last level's total, whatever level the hero has.
void AddExpManager::showCapped() {
    const Amount last = ExpData::getSafeExpValByLevel(ExpData::MAX_LEVEL());
    _animator.setProgress(last, last);
}

void AddExpManager::step() {
    if (isMaxExp()) {
        showCapped();
        return finish();
    }
    if (_pendingExp == 0) return finish();
    if (missingExp() > 0) {
        // With 100 missing and 250 pending, 100 goes to the bar; the next step raises the level
        // and goes on with 150.
        const Amount part = std::min(missingExp(), _pendingExp);
        _pendingExp -= part;
        return _animator.addValue(part);
    }
    if (_level >= ExpData::MAX_LEVEL()) return finish();
    ++_level;
    _animator.setProgress(0, getTotal());
    use<HeroData>().updateHero({.level = _level}, _hero);
    step();
}

void AddExpManager::finish() {
    // Drops what has not been played yet, but leaves the potions in the order, so they are still
    // submitted.
    _pendingExp = 0;
    _running = false;
    _animator.stop();
    _animator.settings().incVal = _usualStep;
}

}  // namespace velmora
