/*
 * Makes icons for heroes, items and rewards, and composes them into backed icons, named gifts,
 * rows and item cells. The lookups by id answer with null when a table row or picture is missing,
 * and the composing functions build on them and leave the icon out. The item cells take their
 * pictures from a PropInfo instead, and give each part a tag by which other code finds and changes
 * it later.
 */
#include "components/icons.h"

#include "base/scope.h"
#include "components/icon_decorations.h"
#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "data/prop_info.h"
#include "host/gfx/art.h"
#include "host/layout/layout.h"
#include "host/scene/stack.h"
#include "rules/constants.h"

namespace velmora {
namespace {

// Asks for the picture before making the sprite, so that a missing one becomes null for the caller
// to test.
Ref<Sprite> spriteIfKnown(const std::string& frame) {
    return use<Art>().find(frame) ? makeNode<Sprite>(frame) : nullptr;
}

}  // namespace

Ref<Sprite> createSmallHeroHeadIconByID(Id heroId) {
    const HeroConfig* hero = gameData().findHero(heroId);
    return hero ? spriteIfKnown(hero->name + "_head_s.png") : nullptr;
}

Ref<Sprite> createMaterialIconByID(Id propId) {
    // A medal's picture is named after its table row, not its id, and its stars come from its
    // position there; other items have a frame of their own.
    if (!isMedalId(propId)) return spriteIfKnown(propIconFrame(propId));
    const PropConfig* medal = gameData().findProp(propId);
    return medal ? loadMedalImageByNameMML(medal->name, medal->position) : nullptr;
}

Ref<Sprite> loadMedalImageByNameMML(const std::string& medalName, int level) {
    auto medal = spriteIfKnown(medalName + "_medal_icon.png");
    if (medal) AddStarForMedal(*medal, level);
    return medal;
}

std::string equipQualityFrame(int quality) { return "Equip_quality" + std::to_string(quality) + ".png"; }

Ref<Node> makeRewardIcon(Id propId, Amount count, std::string_view backing, float iconScale) {
    auto slot = makeNode<Sprite>(backing);
    // An unknown item still yields the backing with its count, so a row of rewards keeps its
    // length.
    if (const auto icon = createMaterialIconByID(propId)) {
        slot->addChild(icon).centreInParent();
        icon->setScale(iconScale);
    }
    // Put on the backing rather than on the icon, so `iconScale` does not change the size of the
    // count.
    AddCountLabelForProp(*slot, count);
    return slot;
}

Ref<Node> makeNamedGift(Id propId, Amount count, std::string_view layout, float iconScale) {
    const Layout gift = loadLayout(layout);
    layoutPart(gift, "icon").addChild(makeRewardIcon(propId, count, "gift_days_back.png", iconScale)).centreInParent();
    // For an unknown item the name label keeps the text that the layout gave it.
    if (const PropConfig* item = gameData().findProp(propId)) gift.setText("name", Util::getLan(item->name));
    return gift.root();
}

Ref<Node> CreatePorpLayerByServerInfo(const RewardList& rewards) {
    auto row = makeNode<Stack>(Stack::kRow, Point{32, 0});
    row->setAnchor(kCentreAnchor);
    for (const RewardItem& reward : rewards) row->addChild(makeRewardIcon(reward.prop_id, reward.num));
    // Once, after all the icons are in, since the places depend on the whole row.
    row->arrangeNow();
    return row;
}

namespace PropUICreator {

Ref<Node> createPropItemBase(Point position, const PropInfo& info) {
    auto cell = makeNode(Size{ITEM_WIDTH, ITEM_HEIGHT});
    cell->setPosition(position);
    cell->setTag(static_cast<int>(info.id));
    // Forces the part to a square of `side`, whatever its picture measures, and centres it in the
    // cell. The sides differ so that the icon lies within the border and the selection mark
    // reaches beyond it.
    const auto addPart = [&](const Ref<Node>& part, Part tag, float side) {
        part->setSize({side, side});
        cell->addChild(part, 0, tag).centreInParent();
    };
    addPart(makeNode<Button>("skillboard.png"), kButton, 113);
    addPart(makeNode<Sprite>(info.icon()), kIcon, 102);
    addPart(makeNode<Sprite>(info.qualityIcon()), kQuality, 113);
    addPart(makeNode<Sprite>("sharing_choosed_v1.png"), kSelection, 124);
    // Hidden until a caller finds it by its tag and shows it.
    layoutPart(*cell, kSelection).setVisible(false);
    return cell;
}

Ref<Node> createPropItem(Point position, const PropInfo& info) {
    auto cell = createPropItemBase(position, info);
    // The count is a child of the icon, so it is measured on the icon's side of 102 and is not
    // found among the cell's own children.
    AddCountLabelForProp(layoutPart(*cell, kIcon), info.amount());
    return cell;
}

Ref<Node> createIntensifyPropItem(Point position, const PropInfo& info) {
    auto cell = createPropItemBase(position, info);
    Label& level = cell->addChild(makeLabel({}, 23), 0, kLevel);
    level.setAnchor({1, 0});
    level.setPosition(102, 10);
    // The badge's order of 1 puts it above the parts at 0, and its text at 2 stays above the
    // badge.
    cell->addChild(makeNode<Sprite>("Formation_back_5.png", Size{96, 26}), 1, kEquippedBadge).setPosition(60, 95);
    Label& equipped = cell->addChild(makeLabel(Util::getLan("EQUIP_ALREADY"), 22), 2, kEquippedText);
    equipped.setAnchor({0.5f, 0});
    equipped.setPosition(60, 82);
    return cell;
}

}  // namespace PropUICreator
}  // namespace velmora
