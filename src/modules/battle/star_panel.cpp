/*
 * Tracks heroes still standing, survivors saved and the largest group kill, and colours each value
 * green once it meets its rule and red below it. BattleStarInit sets the labels, starting values
 * and limits, so it has to come before the counts. A rule the stage lacks has no label: its value
 * still moves, but nothing is drawn.
 */
#include "modules/battle/star_panel.h"

#include <fmt/core.h>

#include "core/colors.h"
#include "core/layout_parts.h"
#include "host/ui.h"

namespace velmora {

void StarPanel::BattleStarInit(const StarRules& rules, int heroCount) {
    int slot = 0;
    const auto takeSlot = [&](std::string_view frame, bool shown) {
        auto& icon = layoutPart<Sprite>(_layout, fmt::format("mStarCondition{}", ++slot));
        icon.setFrame(frame);
        icon.parent()->setVisible(shown);
        return &layoutPart<Label>(_layout, fmt::format("mStarConditionLabel{}", slot));
    };
    // The skill bar already shows who has fallen.
    if (const auto& mayFall = rules.BattleStarRule1) {
        // With 5 heroes of whom 1 may fall, the limit is 4: green at 4, red at 3.
        _heroes = {takeSlot("fighting_task03.png", false), heroCount, heroCount - *mayFall};
    }
    if (const auto& toSave = rules.BattleStarRule2) _survivors = {takeSlot("fighting_task01.png", true), 0, *toSave};
    BattleStarUpdate();
    if (const auto& toKill = rules.BattleStarRule3) _groupKill = {takeSlot("fighting_task02.png", true), 0, *toKill};
}

void StarPanel::countDeath() {
    --_heroes.value;
    BattleStarUpdate();
}

void StarPanel::countGroupKill(int size) {
    _groupKill.value = std::max(_groupKill.value, size);
    BattleStarUpdate();
}

bool StarPanel::countSurvivor() {
    ++_survivors.value;
    BattleStarUpdate();
    // Equality makes this true once: with 3 to save, the third answers true and the fourth false.
    return _survivors.value == _survivors.least;
}

void StarPanel::BattleStarUpdate() const {
    for (const Rule* rule : {&_heroes, &_survivors, &_groupKill}) {
        if (!rule->label) continue;
        rule->label->setText(rule == &_survivors ? fmt::format("{}/{}", rule->value, rule->least)
                                                 : std::to_string(rule->value));
        rule->label->setColor(rule->value < rule->least ? COLOR_RED : COLOR_GREEN);
    }
}

}  // namespace velmora
