/*
 * Brings drops from the battlefield to the stage's counters. A landing coin raises the target
 * total, and the per-frame update moves the shown number towards it; a treasure's count is written
 * as it lands. Both kinds of drop share fly, which converts battlefield coordinates into those of
 * the display.
 */
#include "modules/battle/loot_counters.h"

#include <array>

#include "components/icons.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "host/audio/audio.h"
#include "host/ui.h"
#include "rules/constants.h"

namespace velmora {
namespace {

constexpr Amount kClimbFrames = 60;

Point pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

void LootCounters::BattleLayerGoldGain(Amount total) {
    // A survivor's coins land late, when a later drop may already have raised the total.
    _goldFinalValue = std::max(_goldFinalValue, total);
    // From 0 to 300 the step is 300 / 60 + 1 = 6, so the climb takes 50 frames.
    _goldChangeValue = (_goldFinalValue - _goldShown) / kClimbFrames + 1;
}

void LootCounters::BattleLayerGoldNumberUpdate() {
    if (_goldShown >= _goldFinalValue) return;
    // The cap stops an overshoot: 298 shown with a step of 6 and a target of 300 gives 300.
    _goldShown = std::min(_goldShown + _goldChangeValue, _goldFinalValue);
    _layout.setText("mBattleLayerGold", std::to_string(_goldShown));
}

void LootCounters::BattleLayerTreasureGain(const TreasureDrop& drop) const {
    // Coins and hearts are not counted as treasures here.
    if (drop.TreasureId == 0 || drop.TreasureId == GOLD_PROP_ID || drop.TreasureId == HEART_PROP_ID) return;
    const Ref<Sprite> icon = createMaterialIconByID(drop.TreasureId);
    if (!icon) return;
    auto& counter = layoutPart<Label>(_layout, "mBattleLayerTreasure");
    fly(icon, 0.75f, pointOf(drop.DrevokPosX, drop.DrevokPosY), {{50, 0}, 70, 30}, counter,
        [&counter, count = drop.TreasureCount] { counter.setText(std::to_string(count)); });
    use<Audio>().playEffect("sound/other/pve_items.mp3");
}

void LootCounters::BattleLayerSurvivorGoldGain(const SurvivorGoldDrop& drop) {
    constexpr std::array kCoins{Bounce{{40, 0}, 70, 35}, Bounce{{70, 20}, 50, 25}, Bounce{{-40, -20}, 15, 7.5f},
                                Bounce{{-15, -30}, 25, 12.5f}};
    for (const Bounce& bounce : kCoins) {
        // The four coins carry the same total, not a share of it. Because the gain keeps the
        // larger total, four landings with 500 leave the target at 500. The callback holds this
        // object, which must outlive the flight.
        fly(makeNode<Sprite>("200000_prop_icon.png"), 0.5f, pointOf(drop.DrevokPosX, drop.DrevokPosY), bounce,
            layoutPart(_layout, "mBattleLayerGold"), [this, total = drop.GoldCount] { BattleLayerGoldGain(total); });
    }
    use<Audio>().playEffect("sound/other/pve_survivors_gold.mp3");
}

void LootCounters::fly(const Ref<Node>& icon, float scale, Point from, const Bounce& bounce, const Node& counter,
                       std::function<void()> landed) const {
    using namespace act;
    Node& display = *_layout.root();
    const Node& battlefield = sceneLayer(BATTLE_LAYER_TAG);
    display.addChild(icon, -1);
    icon->setPosition(display.toLocal(battlefield.toWorld(from)));
    icon->setScale(scale * battlefield.scaleX());
    // The target is fixed at take-off; a counter that moves later is not followed.
    const Point target = display.toLocal(counter.toWorld(counter.size().centre()));
    // The second leap covers half the first's offset. Landing comes after 0.3 + 0.15 + 0.5 + 0.5 =
    // 1.45 seconds, when the icon has already faded out.
    icon->run(sequence({jumpBy(0.3f, bounce.offset, bounce.height),
                        jumpBy(0.15f, {bounce.offset.x / 2, bounce.offset.y / 2}, bounce.secondHeight), delay(0.5f),
                        spawn({moveTo(0.5f, target), sequence({delay(0.4f), fadeOut(0.1f)})}), call(std::move(landed)),
                        removeSelf()}));
}

}  // namespace velmora
