/*
 * Draws the selected hero's equipment tab and answers taps on its slots. Data arrives through
 * setData, which calls showHero; that fills the level, the experience and the tiles, then decides
 * on the advance button's effect. Taps change nothing by themselves: they open a popup or send a
 * request, and the tab redraws when HeroData reports the outcome. The tile drawing is a free
 * function, so the hero screen can use it on a layout that has no page behind it yet.
 */
#include "modules/heroes/equipment_page.h"

#include "components/icons.h"
#include "core/global_events.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/routes/guide.h"
#include "data/hero_data.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"
#include "modules/heroes/piece_panel.h"
#include "rules/heroes.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr double kReopenDelayMs = 300;
constexpr float kWearEffectSeconds = 0.8f;
constexpr Id kGuidedItem = 400002;

/// How an empty slot looks.
struct TileState {
    std::string text;
    Color color;
    bool hasTip;
};

// Checks the warehouse before composing, so an owned item never reads as one to compose. For an
// owned item of use_level 20, a hero of level 18 gets the yellow text and a hero of level 20 the
// green one; both get the tip.
TileState stateOfEmptySlot(const PropConfig& item, const HeroRecord& hero) {
    if (use<WareHouseData>().getUserPropByCfgId(item.id)) {
        if (item.use_level > hero.level) return {Util::getLan("HERO_PROP_CANT_USE"), COLOR_YELLOW, true};
        return {Util::getLan("HERO_PROP_CAN_USE"), COLOR_GREEN, true};
    }
    if (PropData::isCompProp(item.id) && (HeroData::canComp(item.id) || HeroData::canQuickComp(item.id).possible)) {
        return {Util::getLan("HERO_PROP_CAN_COMP"), COLOR_GREEN, true};
    }
    return {Util::getLan("HERO_PROP_NO_PROP"), COLOR_ORANGE, false};
}

}  // namespace

HeroPage1::HeroPage1(HeroLayer& heroLayer, Node& view) : HeroPageBase("HeroPage1", heroLayer, view) {
    for (int slot = 1; slot <= kAdvanceSlots; ++slot) {
        getChild<Button>("slot" + std::to_string(slot)).onClick([this, slot] { tileClickedHandler(slot); });
    }
    getChild<Button>("mRoleLayerRightButton1").onClick([this] { upgradeHandler(); });
    setText("mInfoLevelCaption", Util::getLan("DESC_LV") + ":");
    // The delay lets the constructor finish first: openRecordPanel may select another hero, which
    // makes the screen hand data to its pages, and this page is stored among them only after it
    // has been built.
    setTimeout([this] { openRecordPanel(); }, kReopenDelayMs);
    use<GuideRoutes>().watchGuide(*this, GUIDE_EIGHT, [this](int step) { GuideUpdate(step); });

    auto& heroes = use<HeroData>();
    observe(heroes, HeroData::upgrade_successfull, [this] { showHero(); });
    observe(heroes, HeroData::compose_success, [this] { fillData(); });
    // Sent for every level and experience that training brings, and when a refusal takes them back.
    observe(heroes, HeroData::hero_changed, [this] { fillData(); });
    observe(globalDispatcher(), sweep_success, [this] { fillData(); });
    observe(heroes, HeroData::equip_back, [this](const HeroData::BindResult& bind) {
        if (!bind.result) return;
        showHero();
        // The redraw follows for whichever hero was equipped, but the effect plays only if that
        // hero is the one shown, as the selection may have changed before the reply came.
        if (bind.hero == getUHero()) showItemWorn(bind.pos);
    });
}

// For a hero who is not owned, the locked part is shown, and fillData returns early and leaves the
// tiles as they were.
void HeroPage1::showHero() {
    getChild("mEquipmentOwned").setVisible(getUHero() != nullptr);
    getChild("mEquipmentLocked").setVisible(!getUHero());
    fillData();
    checkAdvanceEffect();
}

void HeroPage1::fillData() const {
    const HeroPtr& hero = getUHero();
    if (!hero) return;
    setText("mInfoLevel", hero->level);
    setText("mInfoExp", Util::substitute("{1}/{2}", {hero->exp, ExpData::getSafeExpValByLevel(hero->level)}));
    // Positions count from 1, so a hero of quality 0 uses the first row. A missing row is logged,
    // and the tiles are still filled.
    if (!atPosition(getHeroCfg().item, hero->quality + 1))
        lerror("no equipment row for the hero's quality", hero->quality + 1);
    for (int slot = 1; slot <= kAdvanceSlots; ++slot) fillTile(slot);
}

bool showAdvanceItem(Node& tile, const HeroConfig& heroCfg, const HeroPtr& hero, int slot) {
    const PropConfig* item = PropData::getPropCfgById(advanceItem(heroCfg, hero->quality, slot));
    const bool worn = item && HeroData::equiped(hero, slot);
    const bool empty = item && !worn;

    auto& icon = layoutPart<Sprite>(tile, "mIcon");
    icon.setFrame(item ? propIconFrame(item->id) : "sharing_lock.png");
    icon.setGrey(empty);
    auto& frame = layoutPart<Sprite>(tile, "mFrame");
    frame.setFrame(item ? equipQualityFrame(item->quality) : "");
    frame.setGrey(empty);
    layoutPart(tile, "mWorn").setVisible(worn);

    // A locked or worn slot takes the default state, whose empty text wipes what the previous hero
    // left in the label.
    const TileState state = empty ? stateOfEmptySlot(*item, *hero) : TileState{};
    auto& label = layoutPart<Label>(tile, "mState");
    label.setText(state.text);
    label.setColor(state.color);
    return state.hasTip;
}

void HeroPage1::fillTile(int slot) const {
    Node& tile = tileOf(slot);
    const bool hasTip = showAdvanceItem(tile, getHeroCfg(), getUHero(), slot);
    setEffect(layoutPart(tile, "mStateIcon"), "ccb/tip.ccbi", hasTip);
}

void HeroPage1::checkAdvanceEffect() const {
    setEffect(getChild("mRoleLayerRightButton1"), "ccb/queren.ccbi", HeroData::canUpgrade(getUHero()));
}

void HeroPage1::showItemWorn(int slot) const {
    RunSmallPaticleEffect(tileOf(slot), 0, "ccb/zhuangbei.ccbi", kWearEffectSeconds);
}

void HeroPage1::tileClickedHandler(int slot) const {
    const Id item = advanceItem(getHeroCfg(), getUHero()->quality, slot);
    if (item == 0) return CommonNote(Util::getLan("UN_OPENED"));
    HeroCompPropLayerEntry({.uHero = getUHero(), .propCfgId = item, .pos = slot});
}

void HeroPage1::upgradeHandler() const {
    if (getUHero()) use<HeroData>().requestUpgrade(getUHero());
}

void HeroPage1::openRecordPanel() const {
    // Taking the record out as it is read makes the panel reopen once; a stale record is dropped
    // too.
    const auto record = std::exchange(use<PiecePanelMemory>().HERO_COM_RECORD_INFO, std::nullopt);
    // A hero record from before the last login is no longer the model's own.
    if (!record || record->uHero != use<HeroData>().getHeroById(record->uHero->hero_id)) return;
    HeroCompPropLayerEntry(*record);
    getHeroLayer().setTopSelectItem(gameData().requireHero(record->uHero->hero_id));
}

void HeroPage1::GuideUpdate(int step) const {
    // Without the hero (a damaged reply lost him), the guide has nothing to point at, and waits to be fetched again.
    if (step != GUIDE_SEVEN_4 || !getUHero()) return;
    // The hero is held by value, so the popup opens for the hero of this step even if the
    // selection moves before the tap.
    const auto openPanel = [hero = getUHero()] {
        HeroCompPropLayerEntry({.uHero = hero, .propCfgId = kGuidedItem, .pos = 1});
    };
    auto& guide = use<GuideRoutes>();
    // From above it would hide the tabs.
    guide.GuideLayerEnter(&getChild("slot1"), openPanel, PointerSide::left);
    guide.incCurGuideIndexGL(1);
}

}  // namespace velmora
