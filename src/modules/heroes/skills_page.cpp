/*
 * Lists a hero's skills and lets the player raise them or unlock the one that costs pieces.
 * showHero gives the list its data, createRow builds a row with its handlers, and fillRows writes
 * the current values into the rows. Events from the hero, warehouse and player data then refresh
 * the rows or the points without building the list again. Slots count from 1 throughout, and
 * handlers look the entry up by slot when they run.
 */
#include "modules/heroes/skills_page.h"

#include "components/shortage_popups.h"
#include "components/tip.h"
#include "core/layout_parts.h"
#include "core/time_format.h"
#include "data/player_data.h"
#include "data/skill_data.h"
#include "data/ware_house_data.h"
#include "modules/heroes/piece_cells.h"
#include "modules/heroes/piece_panel.h"

namespace velmora {
namespace {

// A list of up to three rows stays still; a fourth row makes it scroll.
constexpr std::size_t kRowsWithoutScrolling = 3;
constexpr float kRowHeight = 80;
/// Stands for the price of a level that the table lacks.
constexpr Amount kUnknownCost = 999999;

// A stored level of 0 counts as 1 in the label, the price and the request.
int levelOf(const HeroSkillEntry& entry) { return std::max(1, entry.level); }

// For a level missing from the table the row shows 999999, and the gold check in
// upgradeSkillHandler treats it as a real price.
Amount raiseCost(int slot, const HeroSkillEntry& entry) {
    return skillRaiseCost(gameData(), slot, levelOf(entry)).value_or(kUnknownCost);
}

std::string lockText(int slot) {
    // Slot 1 has a text of its own; slot 3, for example, uses "Desc_TalentNeedGrade3".
    return Util::getLan(slot == 1 ? "HERO_SKILL1_UNLOCK" : "Desc_TalentNeedGrade" + std::to_string(slot));
}

void fillOrangeLayer(Node& layer, const SkillConfig& skill) {
    const Amount owned = use<WareHouseData>().getUserPropCount(skill.cost_item);
    showItemIn(layoutPart(layer, "mCostItem"), skill.cost_item);
    layoutPart<Label>(layer, "mCondition")
        .setText(Util::getLan("EquipFuse_Desc_Condition") + Util::substitute("{1}/{2}", {owned, kOrangeSkillPieces}));
    // The same limit as in unlockOrangeSkillHandler, so the hint to open appears exactly when a
    // tap would send the request.
    layoutPart(layer, "mClickOpen").setVisible(owned >= kOrangeSkillPieces);
}

}  // namespace

HeroPage2::HeroPage2(HeroLayer& heroLayer, Node& view) : HeroPageBase("HeroPage2", heroLayer, view) {
    Node& holder = getChild("mSkillList");
    _list = TileList<HeroSkillEntry>::create(
        holder,
        {.direction = ScrollView::Direction::vertical,
         .itemWidth = holder.size().width,
         .itemHeight = kRowHeight,
         .initSelectIndexs = {}},
        {.createItemCallback = [this](const HeroSkillEntry&, int slot) { return createRow(slot); }});
    // The points belong to the player and not to the hero, so they are shown once here and after
    // that by the two player events, not by showHero.
    showPoints();

    auto& heroes = use<HeroData>();
    observe(heroes, HeroData::hero_skill_level_changed, [this](const HeroData::SkillLevelChange& change) {
        fillRows();
        // The effect plays only if the raised skill belongs to the hero on view. The rows are
        // filled first, so the new level is there when it starts.
        Node* row = change.hero_id == getHeroCfg().id ? _list->getItem(change.index) : nullptr;
        if (row) setEffect(layoutPart(*row, "mSkillIcon"), "ccb/zhuangbei.ccbi", true);
    });
    observe(heroes, HeroData::upgrade_successfull, [this] { fillRows(); });
    // The fourth skill may be unlocked from its row or from the piece panel.
    observe(heroes, HeroData::hero_changed, [this] { fillRows(); });
    // The row that awaits its unlock shows how many pieces are owned, which any change of items
    // may alter.
    observe(use<WareHouseData>(), WareHouseData::MSG_PROP_CHANGED, [this] { fillRows(); });
    observe(use<PlayerData>(), PlayerData::skill_point_changed, [this] { showPoints(); });
    observe(use<PlayerData>(), PlayerData::skill_restore_time_changed, [this] { showPoints(); });
}

void HeroPage2::showHero() {
    // The rows must exist before fillRows, which dereferences the tile of every slot.
    _list->setData(use<HeroData>().getHeroSkills(getHeroCfg().id));
    _list->setTouchEnabled(_list->getDatas().size() > kRowsWithoutScrolling);
    fillRows();
}

// Builds the row without its texts, which fillRow writes. The handlers keep the slot and not the
// entry, so each tap reads the present hero and level.
Ref<Node> HeroPage2::createRow(int slot) const {
    const Layout row = loadLayout("heroes/SkillRow.ccbi", {}, Size{_list->size().width, kRowHeight});
    row.root()->setName("skill" + std::to_string(slot));
    auto& raise = layoutPart<Button>(row, "mRaise");
    raise.setName("raiseSkill" + std::to_string(slot));
    raise.onClick([this, slot] { upgradeSkillHandler(slot); });
    layoutPart<Button>(row, "mUnlockSkill").onClick([this, slot] { unlockOrangeSkillHandler(slot); });

    const Tip tip{.align = Tip::ALIGN_LEFT, .fixedWidth = true, .textAlign = HAlign::left};
    // The colour is copied, since `tip` is gone by the time the text is asked for.
    tip.regTip(layoutPart<Button>(row, "mSkillTip"), [this, slot, color = tip.color2]() -> TipText {
        const HeroSkillEntry entry = entryOf(slot);
        const std::string desc = Util::getLan(entry.skillCfg->desc);
        // A closed skill shows its description alone; an opened one also gets the text for its
        // level.
        if (!isOpened(slot)) return {.text1 = desc, .color1 = color};
        return {SkillData::getSkillDesc2(*entry.skillCfg, entry.level), desc};
    });
    return row.root();
}

void HeroPage2::fillRows() const {
    int slot = 0;
    for (const HeroSkillEntry& entry : use<HeroData>().getHeroSkills(getHeroCfg().id)) {
        // Raised before use, because the list counts its tiles from 1.
        ++slot;
        fillRow(*_list->getItem(slot), slot, entry);
    }
}

void HeroPage2::fillRow(Node& row, int slot, const HeroSkillEntry& entry) const {
    const bool opened = isOpened(slot);
    // The orange skill can be open by quality and still lack a stored level. If its slot is 4,
    // three stored levels mean that it waits for its pieces, and four that it is learned. isOpened
    // comes first because it rules out a null hero.
    const bool awaitsUnlock = opened && slot == kOrangeSkillSlot && std::ssize(getUHero()->skill_level) < slot;
    const bool learned = opened && !awaitsUnlock;

    auto& icon = layoutPart<Sprite>(row, "mSkillIcon");
    icon.setFrame(std::to_string(entry.skillCfg->id) + "_skill_icon.png");
    icon.setGrey(!learned);
    layoutPart<Label>(row, "mSkillName").setText(Util::getLan(entry.skillCfg->name));
    layoutPart<Label>(row, "mSkillLevel").setText("LV: " + std::to_string(levelOf(entry)));
    layoutPart<Label>(row, "mSkillCost").setText(std::to_string(raiseCost(slot, entry)));
    layoutPart<Label>(row, "mLockText").setText(lockText(slot));

    // One of the three layers shows at a time: learned, locked or waiting for pieces.
    layoutPart(row, "mLearned").setVisible(learned);
    layoutPart(row, "mLocked").setVisible(!opened);
    layoutPart(row, "mOrange").setVisible(awaitsUnlock);
    if (awaitsUnlock) fillOrangeLayer(layoutPart(row, "mOrange"), *entry.skillCfg);
}

void HeroPage2::showPoints() const {
    const auto& player = use<PlayerData>();
    setText("mRoleSkillLayerRemSkillPoint",
            Util::getLan("Desc_talentPoint") + ":" + std::to_string(player.getSkillPoint()));
    // With all points restored there is nothing to count down, so a text takes the timer's place.
    setText("mRoleSkillLayerCDTimer", player.skillPointIsFull() ? "(" + Util::getLan("Desc_talentPointMax") + ")"
                                                                : TimeFormatUtil::formatHMS(player.getSkillRestTime()));
}

HeroSkillEntry HeroPage2::entryOf(int slot) const {
    // Turns the slot into an index from 0. A slot beyond the hero's skills makes at() throw.
    return use<HeroData>().getHeroSkills(getHeroCfg().id).at(slot - 1);
}

// Without an owned hero every slot counts as closed.
bool HeroPage2::isOpened(int slot) const { return getUHero() && SkillData::skillOpened(slot, getUHero()->quality + 1); }

void HeroPage2::upgradeSkillHandler(int slot) const {
    const HeroSkillEntry entry = entryOf(slot);
    const auto& player = use<PlayerData>();
    // Points are checked before gold, so a player short of both is first led to buy points.
    if (player.getSkillPoint() < 1) {
        use<HeroData>().buySkillPoint();
    } else if (player.getGold() < raiseCost(slot, entry)) {
        GoldNeedPopup();
    } else {
        // Sends the level that the price was worked out for, with 0 already turned into 1.
        use<HeroData>().requestAddSkillPoint(getHeroCfg().id, slot, levelOf(entry));
    }
}

void HeroPage2::unlockOrangeSkillHandler(int slot) const {
    const Id piece = entryOf(slot).skillCfg->cost_item;
    // Holds the hero's id and not the page, because the piece panel keeps this action and may run
    // it after the page has gone.
    const auto unlock = [heroId = getHeroCfg().id] { use<HeroData>().requestOpenSkill(heroId); };
    if (use<WareHouseData>().getUserPropCount(piece) >= kOrangeSkillPieces) return unlock();
    // With too few pieces the panel opens to help find them. Its `use` repeats the limit and the
    // action from here, so the unlock can be finished there once enough are owned.
    HeroCompPropLayerEntry(
        {.uHero = getUHero(),
         .propCfgId = piece,
         .use = PieceUse{.enoughCallback = [](const PropInfo& owned) { return owned.amount() >= kOrangeSkillPieces; },
                         .enoughBtnText = Util::getLan("PVP_UNION_WAR_START"),
                         .enoughBtnCallback = unlock}});
}

}  // namespace velmora
