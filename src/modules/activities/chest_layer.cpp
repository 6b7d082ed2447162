/*
 * Runs the chest panel over the home screen: three chests with their counts and keys, and a strip
 * of the rewards they may hold. `ChestLayerEnter` hides the home screen before opening the panel,
 * and `_onDestroy` brings it back. A tap on a chest leads to `onChest`, which either opens the use
 * dialog or passes the missing item to `buyProp`; that one walks through a question, a stock check
 * and the buy dialog to the model's `buyItem`. The model's signals then refresh the counts.
 */
#include "modules/activities/chest_layer.h"

#include <algorithm>
#include <array>

#include "components/alert.h"
#include "components/item_alerts.h"
#include "components/prop_item.h"
#include "components/tile_list.h"
#include "core/logger.h"
#include "core/node_util.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "core/toast.h"
#include "core/unlock_levels.h"
#include "data/activities/chest_model.h"
#include "data/mall_data.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

// Children of the body, by tag.
constexpr int kTitleTag = 1;
constexpr int kDescriptionsTag = 2;
constexpr int kStripTag = 3;
constexpr int kDescription5Tag = 4;
constexpr int kBubbleTag = 14;
constexpr int kPortraitTag = 15;
// In the bubble.
constexpr int kBubbleTextTag = 1;
constexpr float kDescriptionGap = 2;
constexpr Id kFirstOpeningTalk = 4004;

/// A chest's button, and the labels of its count and of its key's, by tag.
struct ChestTags {
    Id chest;
    int button;
    int chestCount;
    int keyCount;
};
// The order matters: `refreshCounts` matches these rows by index with the list from
// `ChestModel::getChestList`, so a row moved here must move there too.
constexpr std::array<ChestTags, 3> kChestTags{{
    {ChestModel::COPPER_CHEST, 11, 12, 13},
    {ChestModel::SILVER_CHEST, 8, 9, 10},
    {ChestModel::GOLD_CHEST, 5, 6, 7},
}};

void ShowMainLayer(bool visible) { use<HomeRoutes>().ShowMainLayer(visible); }

ChestModel& model() { return use<ChestModel>(); }

bool isStepDone(int step) { return use<GuideRoutes>().IsNewFuncEnd(GetNewFuncTagByLevel(step)); }

}  // namespace

ChestLayer::ChestLayer()
    : DrevokUIBase("ChestLayer", {.ccbiPath = "ccb/ChestLayer.ccbi",
                                  .presentation = Presentation::panel,
                                  .closeBeside = "mMainLayer",
                                  .priority = MIDLAYER_PRIORITY}) {}

void ChestLayer::_initUI() {
    setTexts();
    setChestButtons();
    createStrip();
    refreshCounts();
}

void ChestLayer::setTexts() {
    layoutPart<Label>(body(), kTitleTag).setText(Util::getLan("ACTIVITY_NAME_12"));
    Node& row = layoutPart(body(), kDescriptionsTag);
    for (int part = 1; part <= 4; ++part) {
        auto& label = layoutPart<Label>(row, part);
        label.setText(Util::getLan("OPEN_CHEST_DESC" + std::to_string(part)));
        // Each part is placed after the one before it, which already has its text and place by
        // then; the first part stays where the layout put it.
        if (part > 1) LayoutUtil::hLayout(layoutPart(row, part - 1), label, kDescriptionGap);
    }
    layoutPart<Label>(body(), kDescription5Tag).setText(Util::getLan("OPEN_CHEST_DESC5"));
    layoutPart<Label>(layoutPart(body(), kBubbleTag), kBubbleTextTag).setText(Util::getLan("OPEN_CHEST_WORD"));
    layoutPart<Sprite>(body(), kPortraitTag).setFrame("npc03_head_l.png");
}

void ChestLayer::setChestButtons() {
    for (const ChestTags& tags : kChestTags) {
        auto& button = layoutPart<Button>(body(), tags.button);
        // The layout knows these nodes by tag; here they also get names built from the chest's id,
        // as do the two labels below.
        button.setName("mChest" + std::to_string(tags.chest));
        button.setTouchPriority(MIDLAYER_PRIORITY - 1);
        // Copies the id alone into the handler, which needs nothing else of the row.
        button.onClick([this, chest = tags.chest] { onChest(chest); });
        layoutPart(body(), tags.chestCount).setName("mChestCount" + std::to_string(tags.chest));
        layoutPart(body(), tags.keyCount).setName("mKeyCount" + std::to_string(tags.chest));
    }
}

void ChestLayer::createStrip() {
    Node& holder = layoutPart(body(), kStripTag);
    auto& strip = TileList<RewardItem>::create(
        holder,
        {.itemWidth = PropItem::ITEM_SIZE.width,
         .itemHeight = PropItem::ITEM_SIZE.height,
         .initSelectIndexs = {},
         .highlightEnabled = false},
        {.createItemCallback = [this](const RewardItem& item, int) {
            // The strip shows what a chest can give, not what the player gets, so the cells carry
            // no count or equipment mark; a tap brings up the item's tip over this panel's view.
            const auto cell = PropItem::ofReward(
                item,
                {.tipEnabled = true, .tipLayer = getView(), .equipStatusEnabled = false, .showCountEnabled = false});
            return TileCell(cell, &cell->getButton());
        }});
    strip.setTouchPriority(MIDLAYER_PRIORITY - 2);
    strip.setData(toRewards(ChestModel::getPropList()));
}

// Writes the counts by position, so the model's list may have no more entries than `kChestTags`
// has rows.
void ChestLayer::refreshCounts() {
    const auto counts = ChestModel::getChestList();
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        layoutPart<Label>(body(), kChestTags[kind].chestCount).setText(std::to_string(counts[kind].boxCount));
        layoutPart<Label>(body(), kChestTags[kind].keyCount).setText(std::to_string(counts[kind].keyCount));
    }
}

void ChestLayer::_initComplete() {
    // A change in the chests or keys owned may also change the activity's status, so the centre is
    // told along with the labels here.
    observe(model(), ChestModel::prop_changed, [this] {
        refreshCounts();
        use<ActivityCenterData>().onActivityStatusChanged(ActivityType::TYPE_OPEN_CHEST);
    });
    observe(model(), ChestModel::buy_completed, [this] { refreshCounts(); });
    showFirstOpeningTalk();
}

// Speaks once, between two guide steps: `BOX_USE_1` must be done and `BOX_USE_2` not yet. Ending
// `BOX_USE_2` right after the talk is entered keeps later openings silent.
void ChestLayer::showFirstOpeningTalk() {
    if (!isStepDone(BOX_USE_1) || isStepDone(BOX_USE_2)) return;
    auto& guide = use<GuideRoutes>();
    guide.TalkLayerEnter(kFirstOpeningTalk, {}, true);
    guide.NewFuncGuideEnd(GetNewFuncTagByLevel(BOX_USE_2));
}

// Restores the home screen here, so it returns however the panel was closed.
void ChestLayer::_onDestroy() {
    use<HomeRoutes>().SetWarehouseNotice();
    ShowMainLayer(true);
}

// Looks for the chest first and its key second, so a player with neither is offered the chest; the
// key is offered once a chest is owned.
void ChestLayer::onChest(Id chest) {
    auto& warehouse = use<WareHouseData>();
    const PropInfoPtr owned = warehouse.getUserPropByCfgId(chest);
    if (!owned) return buyProp(chest);
    const Id key = WareHouseData::CHEST_OPEN(chest);
    const PropInfoPtr keys = warehouse.getUserPropByCfgId(key);
    // The key's entry can be absent or stand at zero, and both count as having none.
    if (!keys || keys->amount() <= 0) return buyProp(key);
    // Each chest takes one key, so the smaller amount is the limit: 5 chests and 3 keys allow 3.
    // The dialog gets the id of the owned entry, not the config id used for the lookup.
    UsePropAlert(
        {.propId = owned->id, .amount = std::min(owned->amount(), keys->amount()), .effect = ChestEffect::chest_prop});
}

void ChestLayer::buyProp(Id propId) {
    // An item with no shop entry cannot be bought here, so the player is just told that it is
    // needed.
    const std::optional<Id> goodsId = ChestModel::PROPID_TO_ITEMID(propId);
    if (!goodsId) return CommonNote(Util::getLan("Desc_OpenChest_Needed", propName(propId)));
    const auto& goods = MallData::getCfgDatasByType(MallData::TAB_SHOP);
    const auto row = std::ranges::find_if(goods, [&](const MallGoodsConfig* each) { return each->id == *goodsId; });
    if (row == goods.end()) return ldebug("ChestLayer: no goods", *goodsId);
    // Copied by value because the confirm callback runs after this method has returned, when `row`
    // is gone.
    const MallGoodsConfig offer = **row;
    Alert::show("", Util::getLan("Desc_OpenChest_Buy", propName(propId)),
                {.buttons = {"BUTTON_CANCEL", "BUTTON_OK"},
                 .callbacks = {{}, [offer, propId] {
                                   // The stock is read when the player confirms, not when the
                                   // question opens, so purchases made in between are counted. It
                                   // also becomes the most that the buy dialog is given as its
                                   // amount.
                                   const int rest = use<MallData>().getRestCount(offer.id);
                                   if (rest == 0) return CommonNote(Util::getLan("MALL_SOLD_OUT"));
                                   BuyPropAlert({.id = offer.id,
                                                 .prop_id = propId,
                                                 .name = Util::getLan(offer.goods_name),
                                                 .amount = rest,
                                                 .icon = offer.goods_icon + ".png",
                                                 .price = offer.price,
                                                 .desc = Util::getLan(offer.goods_info),
                                                 .okCallback = [](Id id, Amount count, Amount) {
                                                     model().buyItem(id, ShopTypeConstants::MALL, count);
                                                 }});
                               }}});
}

// Does nothing if the panel is already open, so the home screen is not hidden a second time.
void ChestLayerEnter() {
    if (findScreen<ChestLayer>()) return;
    ShowMainLayer(false);
    openScreen<ChestLayer>();
}

// Tells the caller whether there was a panel to close. Showing the home screen again is left to
// `_onDestroy`.
bool ChestLayerExit() {
    if (!findScreen<ChestLayer>()) return false;
    closeScreen<ChestLayer>();
    return true;
}

}  // namespace velmora
