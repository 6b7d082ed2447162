#pragma once

#include "components/progress_effect.h"
#include "modules/heroes/training_orders.h"

namespace velmora {

/// Plays a hero's training on the device: it fills the bar and raises the level as potions are fed, and gathers
/// them for one request.
class AddExpManager {
public:
    /// What it observes ends with `page`.
    AddExpManager(Owner page, Node& bar, Label& barText);

    /// Commits what the last hero was fed. Without a hero the bar is empty.
    void addHero(const HeroPtr& uHero);
    void addExp(Id potionId, Amount count);
    /// Moves what was added onto the bar. A quick run fills each level in one tick.
    void start(bool quick = false);
    void commit();

    bool isRunning() const { return _running; }
    /// At the player's level, with a full bar.
    bool isMaxExp() const;
    /// What the bar lacks to the end of the present level.
    Amount missingExp() const;

private:
    Amount getTotal() const;
    void readRecord();
    void showCapped();
    void step();
    void finish();

    ProgressEffect _animator;
    const Amount _usualStep = _animator.settings().incVal;
    HeroPtr _hero;
    /// Null while nothing has been fed since the last commit.
    std::shared_ptr<TrainingOrder> _order;
    int _level = 1;
    /// Fed, but not yet handed to the bar.
    Amount _pendingExp = 0;
    bool _running = false;
};

}  // namespace velmora
