/*
 * Turns touches on three potion tiles and a quick-train button into experience for the hero on
 * show. A press feeds one potion at once and then repeats on a timer, while quick training works
 * out a whole batch. Both ways hand the potions to `_manager` and then redraw the counts, which
 * come from `TrainingOrders` and so leave out what is fed but unsettled. Warehouse changes and
 * settled orders redraw them too.
 */
#include "modules/heroes/training_page.h"

#include "components/icon_decorations.h"
#include "components/tips_bubble.h"
#include "core/layout_parts.h"
#include "data/game_config.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

// The first entry goes to the tile `potion1`, the last to `potion3`. Quick training follows
// `kExpPotionIds` instead.
constexpr std::array kPotionOfTile{PropData::ADV_EXP_PROP, PropData::MID_EXP_PROP, PropData::LOW_EXP_PROP};
constexpr double kHoldDelayMs = 500;
// Once the first 500 ms have passed, a held press feeds up to 20 potions a second.
constexpr double kHoldRepeatMs = 50;
constexpr float kParticleSeconds = 2;

Amount expOf(Id potionId) { return gameData().requireProp(potionId).value; }

void refuse(std::string_view textKey) { CommonNote(Util::getLan(textKey), NoteType::unique); }

}  // namespace

HeroPage3::HeroPage3(HeroLayer& heroLayer, Node& view)
    : HeroPageBase("HeroPage3", heroLayer, view),
      _manager(owner(), getChild("mRoleTrainUpgradeExp"), getChild<Label>("mRoleTrainExpLabel")) {
    // Below its level it still answers a tap, with the level that it needs, but it looks shut.
    auto& quickTrain = getChild<Button>("btnQuickTrain");
    quickTrain.onClick([this] { quickTrainHandler(); });
    quickTrain.setGrey(!GameConfig::isOpened(GameConfig::getUnlockQuickTrain(), false));
    int tile = 0;
    for (const Id potionId : kPotionOfTile) createTile(getChild("potion" + std::to_string(++tile)), potionId);
    showCounts();

    observe(use<WareHouseData>(), WareHouseData::MSG_UPDATE_PROP, [this] { showCounts(); });
    observe(use<WareHouseData>(), WareHouseData::MSG_PROP_CHANGED, [this] { showCounts(); });
    observe(use<TrainingOrders>(), TrainingOrders::settled, [this] { showCounts(); });
}

void HeroPage3::showHero() {
    // A press held while the hero changes would otherwise go on feeding the next one.
    stopAddExp();
    getChild("mTrainingOwned").setVisible(getUHero() != nullptr);
    getChild("mTrainingLocked").setVisible(!getUHero());
    // For a hero that is not owned this passes null, the same null on which `quickTrainHandler`
    // turns back.
    _manager.addHero(getUHero());
}

void HeroPage3::createTile(Node& tile, Id potionId) {
    Node& holder = layoutPart(tile, "mPotionCell");
    auto& cell = holder.add<PropItem>(
        PropItemData{.prop_id = potionId},
        PropItemParam{.itemSize = holder.size(), .numFormatCallback = PropItem::plainCount, .grayEnabled = true});
    // The whole tile is the button, so the item drawn in it must not take the touch.
    cell.getButton().setTouchEnabled(false);
    _cells[potionId] = cell;
    layoutPart<Label>(tile, "mPotionName").setText(propName(potionId));
    layoutPart<Label>(tile, "mPotionExp").setText(Util::getLan("DESC_EXP") + "+" + std::to_string(expOf(potionId)));

    auto& button = tile.as<Button>();
    // Feeding begins as the finger goes down, and the end of the press stops the timer.
    button.on(ButtonEvent::down, [this, potionId](Button&) { startAddExpHandler(potionId); });
    onPressEnded(button, [this](Button&) { stopAddExp(); });
}

void HeroPage3::showCounts() const {
    for (const auto& [potionId, cell] : _cells) cell->setCount(use<TrainingOrders>().potionsLeft(potionId));
}

void HeroPage3::startAddExpHandler(Id potionId) {
    // Ends the ticking of an earlier press, so that two tiles never feed at once.
    stopAddExp();
    addExpHandler(potionId);
    // Held for a moment, it goes on feeding until it is let go.
    startTicking([this, potionId] { startTicking([this, potionId] { addExpHandler(potionId); }, kHoldRepeatMs); },
                 kHoldDelayMs);
}

void HeroPage3::addExpHandler(Id potionId) {
    // A held press comes through here on every tick, so both checks are made again for each
    // potion. When one fails, nothing is fed, but the ticking runs on until the release.
    if (use<TrainingOrders>().potionsLeft(potionId) <= 0) return refuse("Desc_ExpMedicalNeed");
    if (_manager.isMaxExp()) return refuse("Desc_HerpExpMax");
    _manager.addExp(potionId, 1);
    showCounts();
    playFeeding(potionId);
    _manager.start();
}

void HeroPage3::quickTrainHandler() {
    if (!GameConfig::isOpened(GameConfig::getUnlockQuickTrain()) || !getUHero()) return;
    stopAddExp();
    // A batch is not worked out while an earlier feeding still runs.
    if (_manager.isRunning()) return;
    if (_manager.isMaxExp()) return refuse("Desc_HerpExpMax");

    // The weakest potions first. A level that is filled exactly does not rise, so it takes one potion more.
    const Amount missing = _manager.missingExp();
    Amount fed = 0;
    // Say 250 is missing, the weakest potion is worth 100 with one in stock, and the next is worth
    // 500. The first gives min(1, 250 / 100 + 1) = 1 and leaves 150; the second gives 150 / 500 +
    // 1 = 1, so 600 is fed and the loop ends.
    for (const Id potionId : kExpPotionIds) {
        // Equality goes on: with nothing left to fill, the next potion's count is 0 + 1 = 1, the
        // one that makes the level rise.
        if (fed > missing) break;
        const Amount count =
            std::min(use<TrainingOrders>().potionsLeft(potionId), (missing - fed) / expOf(potionId) + 1);
        // A potion that has run out is passed over, and the next one covers its share.
        if (count <= 0) continue;
        _manager.addExp(potionId, count);
        fed += count * expOf(potionId);
    }
    if (fed == 0) return refuse("Desc_ExpMedicalNeed");
    showCounts();
    floatExp(fed);
    _manager.start(true);
}

void HeroPage3::playFeeding(Id potionId) const {
    using namespace act;
    Node& area = getChild("mRoleTrainExpInfo");
    Node& stage = getHeroLayer().getView();
    Sprite& potion = stage.add<Sprite>(propIconFrame(potionId));
    // The sprite hangs on the layer's view, not on the tile, so both ends of its flight are
    // converted from world coordinates into that view's own.
    potion.setPosition(stage.toLocal(_cells.at(potionId)->worldBox().centre()));
    const Point target = stage.toLocal(area.worldBox().centre());
    potion.run(sequence({spawn({moveTo(0.4f, target), scaleTo(0.4f, 0.5f)}), fadeOut(0.3f), removeSelf()}));

    for (const auto* particles : {"particle/HerolevelupEffect.plist", "particle/HerolevelupEffect2.plist"}) {
        RunSmallPaticleEffect(area, -1, particles, kParticleSeconds);
    }
    floatExp(expOf(potionId));
}

void HeroPage3::floatExp(Amount exp) const {
    ExpAddLabel(getChild("mRoleLayerTopFrame"), "+" + std::to_string(exp), getHeroLayer().getView());
}

}  // namespace velmora
