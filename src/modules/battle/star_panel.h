#pragma once

#include "host/layout/layout.h"
#include "rules/battle_contract.h"

namespace velmora {

class Label;

/// Shows how a stage battle stands against its star rules. The stars themselves come with the engine's victory.
class StarPanel {
public:
    explicit StarPanel(const Layout& layout) : _layout(layout) {}

    void BattleStarInit(const StarRules& rules, int heroCount);
    void countDeath();
    void countGroupKill(int size);
    /// Answers whether this one was the last that the rule asks for.
    bool countSurvivor();
    int survivorCount() const { return _survivors.value; }

private:
    struct Rule {
        /// Null when the stage has no such rule.
        Label* label = nullptr;
        int value = 0;
        int least = 0;
    };

    void BattleStarUpdate() const;

    const Layout& _layout;
    Rule _heroes;
    Rule _survivors;
    Rule _groupKill;
};

}  // namespace velmora
