#pragma once

#include "host/layout/layout.h"
#include "rules/battle_contract.h"

namespace velmora {

/// The coin and treasure counters of a stage battle, and the drops that fly to them from the battlefield.
class LootCounters {
public:
    explicit LootCounters(const Layout& layout) : _layout(layout) {}

    /// Has the coin counter climb to that total within about sixty frames. It never counts down.
    void BattleLayerGoldGain(Amount total);
    /// Once a frame.
    void BattleLayerGoldNumberUpdate();
    void BattleLayerTreasureGain(const TreasureDrop& drop) const;
    void BattleLayerSurvivorGoldGain(const SurvivorGoldDrop& drop);

private:
    /// One leap of a drop, with a smaller one after it.
    struct Bounce {
        Point offset;
        float height;
        float secondHeight;
    };

    void fly(const Ref<Node>& icon, float scale, Point from, const Bounce& bounce, const Node& counter,
             std::function<void()> landed) const;

    const Layout& _layout;
    Amount _goldShown = 0;
    Amount _goldFinalValue = 0;
    Amount _goldChangeValue = 0;
};

}  // namespace velmora
