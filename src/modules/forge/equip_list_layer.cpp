#include "modules/forge/equip_list_layer.h"

#include <map>
#include <optional>

#include "components/prop_item.h"
#include "components/tile_list.h"
#include "core/colors.h"
#include "core/node_effects.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "core/tab_bar.h"
#include "data/ware_house_data.h"
#include "host/director.h"
#include "host/scheduler.h"
#include "modules/forge/forge_tiles.h"

namespace velmora {
namespace {

constexpr Size kCell{280, 130};
constexpr int kTabs = 5;
constexpr Point kCellPlace{-13, -6};
constexpr int kRowsFreedEachFrame = 40;
/// A cell every hundredth of a second, the lists' usual pace.
constexpr double kCellSeconds = 0.01;

enum RowTag { kSelection = 1, kName = 2, kWearer = 3, kAptitude = 4, kCellHolder = 5, kTrigger = 6 };

/// One row: the piece's cell, name, wearer and aptitude, and a trigger over the whole row.
TileCell IntensifyEquipItem(const PropInfoPtr& piece, std::optional<Color> mark) {
    const Layout row = loadLayout("ccb/IntensifyEquipItem.ccbi");
    Node& root = *row.root();
    auto& selection = layoutPart<Sprite>(root, {kSelection});
    selection.setVisible(mark.has_value());
    if (mark) selection.setColor(*mark);
    layoutPart<Label>(root, {kName}).setText(piece->name());
    layoutPart<Label>(root, {kName}).setColor(GetPropQualityColor(piece->staticData->quality));
    layoutPart<Label>(root, {kWearer}).setText(wearerSuffix(*piece));
    layoutPart<Label>(root, {kAptitude})
        .setText(Util::getLan("DESC_APTITUDE") + ":" + numberText(piece->staticData->aptitude));
    const PropItemData data{piece->id, piece->prop_id, piece->dynamicData->strengthen, piece};
    auto& cell = layoutPart(root, {kCellHolder}).add<PropItem>(data);
    cell.setPosition(kCellPlace);
    cell.getButton().setTouchEnabled(false);
    auto& trigger = layoutPart<Button>(root, {kTrigger});
    trigger.setName("owned" + std::to_string(piece->id));
    return {row.root(), &trigger};
}

using List = SuperTileList<PropInfoPtr>;

/// Drops a few rows of a list that nobody sees at each frame, once the list has popped out, and then the list. Out of
/// the scene, the list takes no touches and makes no rows, so none of its callbacks runs meanwhile.
void dropRowsEachFrame(Ref<List> list) {
    auto timer = std::make_shared<TimerId>();
    *timer = use<Scheduler>().eachFrame(wholeRun(), [list = std::move(list), timer](float) mutable {
        if (list) list->removeLastItems(kRowsFreedEachFrame);
        if (list && list->getDatas().empty()) {
            list.reset();
            use<Scheduler>().cancel(*timer);
        }
    });
}

/// The frames of the pop-out already paint the list's picture and stretch it.
void releaseRowsGradually(Ref<List> list) {
    use<Scheduler>().after(wholeRun(), kPopInMilliseconds / 1000,
                           [list = std::move(list)]() mutable { dropRowsEachFrame(std::move(list)); });
}

class IntensifyEquipListLayer final : public DrevokUIBase {
public:
    IntensifyEquipListLayer(Owner page, PropList list, const std::vector<ForgeMark>& chosen,
                            std::function<void(const PropInfoPtr&)> choose)
        : DrevokUIBase("IntensifyEquipListLayer",
                       {.ccbiPath = "ccb/IntensifyEquipListLayer.ccbi", .presentation = Presentation::popup}),
          _page(std::move(page)),
          _handed(std::move(list)),
          _choose(std::move(choose)) {
        for (std::size_t k = 0; k < chosen.size(); ++k) _marks[chosen[k].data->id] = static_cast<int>(k) + 1;
    }

    /// The colour of a marked piece.
    std::optional<Color> canShowSelect(Id id) const {
        const auto mark = _marks.find(id);
        if (mark == _marks.end()) return std::nullopt;
        return mark->second == 1 ? COLOR_GREEN : COLOR_YELLOW;
    }

private:
    void _initUI() override {
        std::vector<Button*> tabs;
        for (int tab = 1; tab <= kTabs; ++tab) {
            auto& button = layoutPart<Button>(getChild("mTabs"), {tab});
            const std::string key = tab == 1 ? "TW_ALL" : "EQUIP_TYPE_" + std::to_string(tab - 1);
            button.setTitle(Util::getLan(key) + "  ");
            tabs.push_back(&button);
        }
        _list = List::create(
            getChild("mScrollLayer"),
            timedList({.itemWidth = kCell.width,
                       .itemHeight = kCell.height,
                       .hgap = 2,
                       .autoAdjustGap = true,
                       .initSelectIndexs = {}},
                      kCellSeconds, TimedCells::picked),
            {.createItemCallback = [this](const PropInfoPtr& piece,
                                          int) { return IntensifyEquipItem(piece, canShowSelect(piece->id)); },
             .clickCallback =
                 [this](const auto& chosen) {
                     if (chosen.data) pick(*chosen.data);
                 }});
        _tabBar = std::make_unique<TabBar>(
            tabs, TabBarParam{.selectIndex = 0, .callback = [this](int tab, Button&) { onTabChangedHandler(tab); }});
        // The list fills once the pop-in has ended.
        setTimeout([this] { _tabBar->selectIndex(1); }, kPopInMilliseconds);
        // The list closes on a tap beside it, which the back key stands for.
        use<Director>().addKeypadHandler(
            owner(),
            [this] {
                leave();
                return true;
            },
            BackKeyLevel::popup, getView());
        // Served after everything on the board, and before the screen beneath.
        Node& background = getChild("mHeroSwallowLayer");
        background.setTouchPriority(background.servedPriority() + 1);
        onTapBeside(background, getChild("mCloseArea"), [this] { leave(); });
    }

    void onTabChangedHandler(int tab) {
        const int slot = tab - 1;
        auto cached = _lists.find(slot);
        if (cached == _lists.end()) {
            cached =
                _lists.emplace(slot, slot == 0 ? _handed : WareHouseData::getUserEquipsByEquipType_2(slot, _handed))
                    .first;
        }
        _list->setData(cached->second);
        getChild("mEmptyNote").setVisible(cached->second.empty());
    }

    void pick(const PropInfoPtr& piece) {
        if (_page.alive()) _choose(piece);
        leave();
    }

    /// Thousands of rows, once scrolled through, would take a frame's time and more to free at once.
    void leave() {
        if (_leaving) return;
        _leaving = true;
        if (_list) {
            _list->stop();
            releaseRowsGradually(std::static_pointer_cast<List>(_list->detach()));
        }
        close();
    }

    // The rows are made over time by this layer, which goes before its view has popped out.
    void _onDestroy() override {
        if (_list) _list->stop();
    }

    Owner _page;
    PropList _handed;
    std::function<void(const PropInfoPtr&)> _choose;
    std::map<Id, int> _marks;
    std::map<int, PropList> _lists;
    Handle<List> _list;
    std::unique_ptr<TabBar> _tabBar;
    bool _leaving = false;
};

}  // namespace

void IntensifyEquipListLayerEntry(Owner page, const PropList& list, const std::vector<ForgeMark>& chosen,
                                  std::function<void(const PropInfoPtr&)> choose) {
    if (findScreen<IntensifyEquipListLayer>()) return;
    openScreen<IntensifyEquipListLayer>(std::move(page), list, chosen, std::move(choose));
}

void IntensifyEquipListLayerExit() { closeScreen<IntensifyEquipListLayer>(); }

}  // namespace velmora
