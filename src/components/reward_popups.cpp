#include "components/reward_popups.h"

#include <algorithm>

#include "components/prop_item.h"
#include "components/tile_list.h"
#include "core/screen.h"
#include "host/director.h"
#include "host/scene/stack.h"

namespace velmora {
namespace {

enum class RewardLook { grid, row };

/// A template only so that each look has an open instance of its own.
template <RewardLook look>
class RewardPopup final : public DrevokUIBase {
public:
    RewardPopup(RewardList items, const RewardPopupParam& param)
        : DrevokUIBase(
              look == RewardLook::grid ? "PropRewardLayer" : "PropRewardNewLayer",
              {.ccbiPath = look == RewardLook::grid ? "ccb/PropRewardLayer.ccbi" : "ccb/PropRewardNewLayer.ccbi",
               .presentation = Presentation::panel,
               .priority = param.priority,
               .parent = param.parent ? param.parent : CommonPopupLayer()}),
          _items(std::move(items)) {}

private:
    void _addListeners() override {
        addListener("onCloseBtnClicked", [this] { close(); });
    }

    void _initUI() override { look == RewardLook::grid ? fillGrid() : fillRow(); }

    Ref<PropItem> makeCell(const RewardItem& item) const {
        return PropItem::ofReward(item, {.tipEnabled = true, .tipLayer = getView()});
    }

    void fillGrid() {
        SuperTileList<RewardItem>::create(
            getChild("mScrollLayer"),
            {.itemHeight = PropItem::ITEM_SIZE.height, .autoAdjustGap = true, .initSelectIndexs = {}},
            {.createItemCallback = [this](const RewardItem& item, int) { return makeCell(item); }})
            .setData(_items);
    }

    void fillRow() {
        // Any touch closes it, and so does the back key, which this panel would otherwise only swallow.
        getChild("maskLayer").setTouchHandler({.began = [this](const Touch&) { close(); }});
        use<Director>().addKeypadHandler(
            owner(),
            [this] {
                close();
                return true;
            },
            BackKeyLevel::panel, getView());
        auto& row = getChild<Stack>("mScrollLayer");
        for (const RewardItem& item : _items) row.addChild(makeCell(item));
        // The row does not scroll: a row wider than the window is cut off at its edges.
        row.arrangeNow();
    }

    RewardList _items;
};

}  // namespace

void PropRewardLayerEntry(const RewardList& items, const RewardPopupParam& param) {
    openScreen<RewardPopup<RewardLook::grid>>(items, param);
}

void PropRewardNewLayerEntry(const RewardList& items, const RewardPopupParam& param) {
    openScreen<RewardPopup<RewardLook::row>>(items, param);
}

}  // namespace velmora
