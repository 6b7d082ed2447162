/*
 * Shows the player's items in a tabbed grid with a details panel beside it, and fills in the item
 * routes. Choosing a tab reloads the grid from the warehouse data; choosing a cell enters its item
 * into the panel, whose buttons act on it. The screen changes no item counts itself: requests go
 * out through the panel and its boards, and the data's messages bring the results back. Additions
 * and batch decomposing reload the tab, while a single update or removal touches the cells.
 */
#include "modules/items/warehouse_screen.h"

#include <algorithm>
#include <cmath>

#include "components/prop_item.h"
#include "components/reward_popups.h"
#include "components/tile_list.h"
#include "core/colors.h"
#include "core/logger.h"
#include "core/module_enabled.h"
#include "core/tab_bar.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "modules/items/chest_show.h"
#include "modules/items/decompose_panel.h"
#include "modules/items/properties_panel.h"

namespace velmora {
namespace {

constexpr float kCellGap = 8;

/// Narrows the grid's area to the columns that it holds, so that they stand in the middle of their frame.
Node& gridArea(Node& area) {
    // With a pitch of 100, an area 530 wide holds 5 whole columns and shrinks to 500. An area
    // narrower than one pitch still gets one column.
    const float pitch = PropItem::ITEM_SIZE.width + kCellGap;
    const float columns = std::max(1.F, std::floor(area.size().width / pitch));
    area.setSize({columns * pitch, area.size().height});
    return area;
}

// Marks a fragment once enough are held to merge it: with a recipe of 10, 9 show no dot and 10 do.
// Without a recipe it logs and shows none.
bool equipRedNoticeCallback(const PropItem& cell, const PropItemData&) {
    const PropInfoPtr& item = cell.getPropInfo();
    if (!item || !item->staticData->isFragment()) return false;
    const auto recipe = fragmentRecipe(*item->staticData);
    if (!recipe) lwarn("WareHouseLayer_V2:equipRedNoticeCallback cant get forge prop by ", item->prop_id);
    return recipe && item->amount() >= recipe->num;
}

/// All that the player owns, in three tabs. A tab's number is the storage type of its items.
class WareHouseLayer_V2 final : public DrevokUIBase {
public:
    explicit WareHouseLayer_V2(const WareHouseParam& param)
        : DrevokUIBase("WareHouseLayer", {.ccbiPath = "ccb/WareHouseLayer.ccbi", .exit = WareHouseLayer_V2Exit}),
          _tab(param.selectIndex) {}

private:
    using Grid = SuperTileList<PropInfoPtr>;

    void _addListeners() override {
        addListener("onDoneLayerDoneBtnClicked", [] { use<DialogManager>().returnPre(); });
        addListener("onSaleLayerSaleBtnClicked", [this] { _panel._saleProp(); });
        addListener("mWarehouseButtonClicked", [this] { _panel.handlClick(); });
        addListener("onQuipDecompose", EquipDecomposeLayerEntry);
    }

    void _initUI() override {
        getChild<Button>("mWareHouseBackBtn").setTouchSound("sound/other/click_special.mp3");
        auto& title = getChild<Label>("mWarehouseLayerTitle");
        title.setFontSize(20);
        title.setColor(COLOR_BUTTON_NORMAL);
        // The tab bar calls showTab, which fills the grid, so the grid has to exist before the bar
        // is made.
        createGrid();
        _tabs.emplace(std::vector{&getChild<Button>("mWarhouseButton1"), &getChild<Button>("mWarhouseButton2"),
                                  &getChild<Button>("mWarhouseButton3")},
                      TabBarParam{.selectIndex = _tab, .callback = [this](int tab, Button&) { showTab(tab); }});
        showGold();
    }

    void _initComplete() override {
        auto& warehouse = use<WareHouseData>();
        observe(warehouse, WareHouseData::MSG_ADD_PROP, [this] { refresh(); });
        observe(warehouse, WareHouseData::BATCH_ADD_PROP, [this] { refresh(); });
        observe(warehouse, WareHouseData::multi_decompose, [this] { refresh(); });
        observe(warehouse, WareHouseData::MSG_UPDATE_PROP,
                [this](const PropInfoPtr& item) { propUpdateHandler(item); });
        observe(warehouse, WareHouseData::MSG_DEL_PROP, [this](const PropInfoPtr& item) { removePropHandler(item); });
        observe(use<PlayerData>(), PlayerData::gold_changed, [this] { showGold(); });
    }

    void createGrid() {
        _grid = Grid::create(
            gridArea(getChild("mWareHouseScrollArea")),
            timedList({.itemHeight = PropItem::ITEM_SIZE.height, .hgap = kCellGap, .vgap = 2}, 0.005,
                      TimedCells::picked),
            {.createItemCallback = [this](const PropInfoPtr& item, int) { return _createPropItem(item); },
             .highlightCallback = PropItem::highlight,
             .selectCallback =
                 [this](const auto& chosen) { chosen.data ? _panel.enter(*chosen.data) : _panel.exit(); }});
    }

    TileCell _createPropItem(const PropInfoPtr& item) const {
        PropItemParam param{.enabledRedNotice = true};
        // Other tabs keep the cell's own rule for the dot.
        if (isEquipPage()) param.redNoticeCallback = equipRedNoticeCallback;
        const auto cell = makeNode<PropItem>(WareHouseData::getPropItemData(item), param);
        // Names the button after the table id, such as "item1001"; pieces with the same table id
        // share the name.
        cell->getButton().setName("item" + std::to_string(item->prop_id));
        return {cell, &cell->getButton()};
    }

    bool isEquipPage() const { return _tab == GoodsTypeConstants::Equip; }

    void showTab(int tab) {
        // Set first, since isEquipPage and refresh both read it.
        _tab = tab;
        getChild("mBtnQuipDecompose").setVisible(ModuleEnabled::EQIP_DECOMPOSE && isEquipPage());
        refresh();
    }

    void refresh() {
        PropList& items = use<WareHouseData>().getUserProps(_tab, !isEquipPage());
        // The list is sorted in place through the reference, before the grid takes the items over.
        if (isEquipPage()) WareHouseData::equipSort(items);
        // Cleared before the grid is filled, so that a choice the grid reports while filling is
        // not wiped afterwards.
        _panel.exit();
        _grid->setData(items);
        showNotices();
    }

    void propUpdateHandler(const PropInfoPtr& item) {
        // Cells are built a few at a time; one that is not there yet will read the new count itself.
        if (Node* cell = _grid->cellOf(item)) cell->as<PropItem>().setData(WareHouseData::getPropItemData(item));
        showNotices();
    }

    void removePropHandler(const PropInfoPtr& item) {
        _grid->removeItemByData(item);
        // Another cell may still be chosen, and then its details stay.
        if (!_grid->getSelectItemData()) _panel.exit();
        // A chest's dot goes with the last of its keys.
        for (const Ref<Node>& cell : _grid->getItems()) cell->as<PropItem>().refreshRedNotice();
        showNotices();
    }

    // The two dots ask the warehouse as a whole, whichever tab is open.
    void showNotices() const {
        getChild("mPropRed").setVisible(WareHouseDataRedNotice::propHasRedNotice());
        getChild("mEquipRed").setVisible(WareHouseDataRedNotice::equipHasRedNotice());
    }

    void showGold() const { setText("mMoneyNodeMoneyCount", use<PlayerData>().getGold()); }

    int _tab;
    // Holds a reference to this screen and is destroyed with it, so its outlets stay reachable.
    PropertiesPanel _panel{*this};
    Handle<Grid> _grid;
    // Filled in _initUI, as the bar needs buttons from the loaded layout.
    std::optional<TabBar> _tabs;
};

}  // namespace

void WareHouseLayer_V2Enter(const WareHouseParam& param) { openScreen<WareHouseLayer_V2>(param); }

void WareHouseLayer_V2Exit() { closeScreen<WareHouseLayer_V2>(); }

// Must run before these routes are used, as it is what fills their entries.
void wireItemRoutes() {
    auto& routes = use<ItemRoutes>();
    // Exit comes first, then enter.
    routes.WareHouseLayer_V2 = {WareHouseLayer_V2Exit, WareHouseLayer_V2Enter};
    routes.PropRewardLayerEntry = [](const RewardList& rewards) { PropRewardLayerEntry(rewards); };
    // The wrapper fixes the priority, as the route passes the rewards alone.
    routes.PropRewardNewLayerEntry = [](const RewardList& rewards) {
        PropRewardNewLayerEntry(rewards, {.priority = COMPOPUP_PRIORITY});
    };
    routes.ChestPropRewardLayerEnter = ChestPropRewardLayerEnter;
}

}  // namespace velmora
