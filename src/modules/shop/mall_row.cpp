/*
 * Builds and updates the rows in which the mall lists its goods. makeMallRow fills in what stays
 * fixed, such as name, icon and price; showMallRowState must follow it, and runs again whenever
 * the limit label or the red dot may have changed. The label's words come from mallLimitText.
 */
#include "modules/shop/mall_row.h"

#include <fmt/core.h>

#include "core/layout_parts.h"
#include "core/util.h"
#include "data/mall_data.h"
#include "data/player_data.h"
#include "host/scene/label.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr float kPriceSize = 18;

}  // namespace

std::optional<std::string> mallLimitText(const MallGoodsConfig& goods) {
    const auto& player = use<PlayerData>();
    // The gates come before the counts, and a limit is a minimum: with level_limit 30, level 29
    // gets this text and level 30 goes on.
    if (goods.level_limit > player.getLevel()) return Util::getLan("MALL_USER_LEVEL_UN_REACHED", goods.level_limit);
    if (goods.viplevel_limit > player.getVIPLevel()) {
        return Util::getLan("MALL_VIP_LEVEL_UN_REACHED", goods.viplevel_limit);
    }
    if (MallData::unLimited(goods.id)) return std::nullopt;
    const int rest = use<MallData>().getRestCount(goods.id);
    // A daily limit hides a total one: the rest follows the day, but the words are those of the total.
    if (MallData::isTotalCountLimit(goods)) {
        // A total limit that is used up reads as bought, whereas a daily one below goes on to show
        // a count of 0.
        return rest > 0 ? Util::getLan("MALL_ONLY_BUY", rest) : Util::getLan("GROWTH_PLAN_BOUGHT");
    }
    return Util::getLan("MALL_CAN_BUY_AMOUNT", rest);
}

Layout makeMallRow(const MallGoodsConfig& goods, const MallRowCallbacks& callbacks) {
    // The callbacks are copied into the handlers, as the caller may pass a temporary.
    const Layout row =
        loadLayout("ccb/MallGoodsRow.ccbi", {{"onRowClicked", [callbacks](Button&) { callbacks.onRowClicked(); }},
                                             {"onBuyClicked", [callbacks](Button&) { callbacks.onBuyClicked(); }}});
    row.root()->setName(fmt::format("goods{}", goods.id));
    layoutPart<Sprite>(row, "mIcon").setFrame(goods.goods_icon + ".png");
    row.setText("mName", Util::getLan(goods.goods_name));
    row.setText("mDesc", Util::getLan(goods.goods_info));
    row.setText("mPrice", std::to_string(goods.price));
    layoutPart<Label>(row, "mPrice").setFontSize(kPriceSize);
    return row;
}

void showMallRowState(const Layout& row, const MallGoodsConfig& goods, bool redNotice) {
    const std::optional<std::string> limit = mallLimitText(goods);
    // Without a limit the label is only hidden and keeps its old text, which is replaced before it
    // is shown again.
    layoutPart(row, "mLimit").setVisible(limit.has_value());
    if (limit) row.setText("mLimit", *limit);
    layoutPart(row, "mRedNotice").setVisible(redNotice);
}

}  // namespace velmora
