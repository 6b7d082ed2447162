/*
 * Builds a list of reward tiers in which each row holds a horizontal list of its items. _initUI
 * creates the outer list, setDatas hands it one Band per tier, and the list then calls createTier
 * for a row, which creates an inner list and keeps its handle in tilelists. stop and _onDestroy
 * walk those handles because the inner lists run on their own besides the outer one.
 */
#include "modules/activities/strengthen_reward_page.h"

#include <fmt/format.h>

#include <algorithm>

#include "components/icons.h"
#include "core/util.h"
#include "data/prop_info.h"
#include "host/layout/layout.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/tagged.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

constexpr Size kTierSize{611, 180};
constexpr Size kItemCell{170, 100};
constexpr double kSecondsPerRow = 0.1;
/// Rows stand this far right of their cells, and items this far into theirs.
constexpr float kTierIndent = 10;
constexpr float kItemIndent = 20;
constexpr float kItemScale = 0.7F;

// The tags of a row, and of an item.
constexpr int kTitleTag = 1, kItemsTag = 2;
// Tags are looked up under one parent, so kBackTag and kNameTag can both be 1: the back is sought
// under the cell, the name under the icon.
constexpr int kBackTag = 1, kIconTag = 2, kQualityTag = 3, kNameTag = 1, kCountTag = 5;

/// An item of a place's rewards: its icon on its back, its name and the count.
Ref<Node> createPropItem(const PropCount& reward) {
    const Layout layout = loadLayout("ccb/ActivityStrengthenRewardCell.ccbi");
    Node& cell = *layout.root();
    Node& back = layoutPart(cell, kBackTag);
    auto& icon = layoutPart<Sprite>(back, kIconTag);
    icon.setFrame(propIconFrame(reward.prop_id));
    // A prop id absent from the tables gives null; the item then shows the quality 1 frame and an
    // empty name, while its icon and count are still set.
    const PropConfig* item = gameData().findProp(reward.prop_id);
    layoutPart<Sprite>(icon, kQualityTag).setFrame(equipQualityFrame(item ? item->quality : 1));
    layoutPart<Label>(icon, kNameTag).setText(item ? Util::getLan(item->name) : "");
    layoutPart<Label>(cell, kCountTag).setText(" x" + std::to_string(reward.num));
    cell.setName("mStrengthenReward");
    cell.setAnchor({0, 0});
    cell.setPosition(kItemIndent, 0);
    cell.setScale(kItemScale);
    return layout.root();
}

}  // namespace

StrengthenRewardPage::StrengthenRewardPage(DrevokUIBase& holder, Node& parent)
    : ScreenPage("StrengthenRewardPage", holder, parent) {}

void StrengthenRewardPage::_initUI() {
    itemList = SuperTileList<Band>::create(
        getView(),
        timedList({.itemWidth = kTierSize.width + kTierIndent, .itemHeight = kTierSize.height}, kSecondsPerRow),
        {.createItemCallback = [this](const Band& band, int) { return TileCell(createTier(band)); }});
}

// Places 1 to 3 have titles of their own; a tier with value 4 gets the REWARD_INDEX text with 4
// filled in.
std::string StrengthenRewardPage::titleOf(const GiftConfig& tier) {
    switch (tier.value) {
        case 1: return Util::getLan("CHAMPION_REWARD");
        case 2: return Util::getLan("SECOND_PLACE_REWARD");
        case 3: return Util::getLan("THIRD_PLACE_REWARD");
        default: return Util::getLan("REWARD_INDEX", tier.value);
    }
}

// Does nothing until _initUI has made the list. The bands hold bare pointers to the config rows,
// so those must outlive the list; tilelists is emptied before the new data, as its handles belong
// to the rows being replaced.
void StrengthenRewardPage::setDatas(const Rows<GiftConfig>& tiers) {
    if (!itemList) return;
    std::vector<Band> bands;
    for (const GiftConfig* tier : tiers) bands.push_back({tier});
    tilelists.clear();
    itemList->setData(std::move(bands));
}

void StrengthenRewardPage::stop() {
    if (itemList) itemList->stop();
    for (const auto& items : tilelists) {
        if (items) items->stop();
    }
}

Ref<Node> StrengthenRewardPage::createTier(const Band& band) {
    // The pointer is dereferenced unchecked, so a band must carry a tier.
    const GiftConfig& tier = *band.tier;
    const Layout layout = loadLayout("ccb/ActivityStrengthenRewardItem.ccbi");
    Node& row = *layout.root();
    layoutPart<Label>(row, kTitleTag).setText(titleOf(tier));
    auto& items = TileList<PropCount>::create(layoutPart(row, kItemsTag),
                                              timedList({.direction = ScrollView::Direction::horizontal,
                                                         .itemWidth = kItemCell.width,
                                                         .itemHeight = kItemCell.height},
                                                        kSecondsPerRow),
                                              {.createItemCallback = [](const PropCount& reward, int) {
                                                  auto cell = makeNode(kItemCell);
                                                  cell->addChild(createPropItem(reward));
                                                  return TileCell(cell);
                                              }});
    items.setData(tier.prop);
    tilelists.emplace_back(items);
    // The row stands a little right of its cell.
    auto cell = makeNode(Size{kTierSize.width + kTierIndent, kTierSize.height});
    Node& placed = cell->addChild(layout.root());
    placed.setAnchor({0, 0});
    placed.setPosition(kTierIndent, 0);
    return cell;
}

void StrengthenRewardPage::_onDestroy() {
    for (const auto& items : tilelists) {
        if (items) items->removeFromParent();
    }
    tilelists.clear();
    if (itemList) itemList->removeFromParent();
}

}  // namespace velmora
