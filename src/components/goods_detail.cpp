/*
 * Builds a popup with one row for each known item of a reward list. The screen keeps its own list
 * of the rewards, fills the rows when its interface is set up, and closes through the layout's
 * "onClose" event. The caller gets only the board node, to add its own parts to.
 */
#include "components/goods_detail.h"

#include <fmt/core.h>

#include "components/icons.h"
#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/static_data.h"
#include "host/audio/audio.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"

namespace velmora {
namespace {

class GoodsDetail final : public DrevokUIBase {
public:
    explicit GoodsDetail(std::vector<BoxReward> goods)
        : DrevokUIBase("MallGoodsDetailLayer", {.ccbiPath = "ccb/MallGoodsDetailLayer.ccbi",
                                                .presentation = Presentation::popup,
                                                .closeBeside = "mGoodsBoard",
                                                .priority = COMPOPUP_PRIORITY}),
          _goods(std::move(goods)) {}

private:
    void _addListeners() override {
        addListener("onClose", [this] { close(); });
    }

    void _initUI() override {
        auto& rows = getChild<Stack>("mGoodsRows");
        for (const BoxReward& entry : _goods) {
            // An entry whose id has no row in the item table is left out, without a gap in the
            // list.
            if (const PropConfig* item = PropData::getPropCfgById(entry.goods_id))
                addRow(rows, *item, entry.goods_unit);
        }
        // The order matters: the stack is arranged once all rows are in, the list is then fitted
        // to it, and the scroll comes last so that it applies to the fitted content.
        rows.arrangeNow();
        auto& list = getChild<ScrollView>("mGoodsList");
        list.fitContent(rows);
        list.scrollToTop();
    }

    // Tied to the screen's end rather than to the close handler, so it does not depend on which
    // way the popup was closed.
    void _onDestroy() override { use<Audio>().playEffect("sound/other/click_special.mp3"); }

    void addRow(Node& rows, const PropConfig& item, Amount count) const {
        const Layout row = loadPart("ccb/MallGoodsDetailRow.ccbi");
        layoutPart<Sprite>(row, "mIcon").setFrame(fmt::format("{}_prop_icon.png", item.id));
        layoutPart<Sprite>(row, "mQuality").setFrame(equipQualityFrame(item.quality));
        row.setText("mName", fmt::format("{}*{}", Util::getLan(item.name), count));
        row.setText("mDesc", Util::getLan(item.desc));
        rows.addChild(row.root());
    }

    std::vector<BoxReward> _goods;
};

}  // namespace

Node& MallGoodsDetailLayer(const std::vector<BoxReward>& goods) {
    return createScreen<GoodsDetail>(goods)->getChild("mGoodsBoard");
}

}  // namespace velmora
