/*
 * Builds one row of the recharge list from a CashPack. makePackRow loads the shared layout, has
 * fillRow write its tagged parts and sets a buy button beside it. fillRow does what both kinds of
 * row need and then branches on the pack's id, to the month card or to a diamond pack. A click on
 * the button hands the pack to onBuyBtnClicked.
 */
#include "modules/shop/store_rows.h"

#include <fmt/core.h>

#include "base/error.h"
#include "base/scope.h"
#include "base/types.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "core/util.h"
#include "host/gfx/art.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/shop/pay_dispatch.h"

namespace velmora {
namespace {

// The parts of the row layer, by tag.
enum RowTag { kRowLayer = 1, kIcon = 2, kCount = 3, kName = 4, kDescription = 5, kPrice = 6, kExtra = 7, kSpare = 8 };

constexpr float kDescriptionSize = 16;
constexpr float kPriceBeyondName = 100;
constexpr float kBuyTitleSize = 19;

/// What a diamond pack says of its bonus.
std::string bonusOf(const CashPack& pack) {
    // In state 1 the bonus is worked out from the pack's own cash, added to itself, and extra_cash
    // is ignored.
    if (pack.state == 1)
        return Util::getLan("SML_STR_3") + std::to_string(addHeld(pack.cash, pack.cash)) + Util::getLan("SML_STR_4");
    if (pack.state == 0 && pack.extra_cash != 0)
        return Util::getLan("SML_STR_3") + std::to_string(pack.extra_cash) + Util::getLan("Diamond");
    // State 0 without extra diamonds, and states other than 0 and 1, leave the description blank.
    return "";
}

// Diamond packs number their pictures by id less 100, so id 103 gives diamond03_prop_icon.png. The
// month card has a fixed picture.
std::string iconOf(const CashPack& pack) {
    return pack.id == CashPack::kMonthCard ? "month_prop_icon.png"
                                           : fmt::format("diamond0{}_prop_icon.png", pack.id - 100);
}

void fillMonthCard(Node& row, const CashPack& pack) {
    layoutPart<Label>(row, kCount).setText(Util::getLan("SML_MONTHLY_CARD"));
    layoutPart<Label>(row, kName).setText(Util::getLan("SML_MONTHLY_CARD"));
    layoutPart<Label>(row, kDescription).setText(Util::getLan("SML_STR_2"));
    Label& extra = layoutPart<Label>(row, kExtra);
    // The text is written even for a zero time, but the label is then hidden.
    extra.setVisible(pack.vip_card_time != 0);
    extra.setText(Util::getLan("SML_STR_5") + std::to_string(pack.vip_card_time) + Util::getLan("SML_STR_6"));
}

void fillDiamondPack(Node& row, const CashPack& pack) {
    layoutPart<Label>(row, kCount).setText(std::to_string(pack.cash));
    layoutPart<Label>(row, kName).setText(std::to_string(pack.cash) + Util::getLan("Diamond"));
    layoutPart<Label>(row, kDescription).setText(bonusOf(pack));
    layoutPart<Label>(row, kExtra).setVisible(false);
}

void fillRow(Node& row, const CashPack& pack) {
    for (const int tag : {kCount, kName, kDescription, kPrice, kExtra, kSpare})
        layoutPart<Label>(row, tag).setOutline(0);
    layoutPart<Label>(row, kDescription).setFontSize(kDescriptionSize);
    layoutPart<Label>(row, kSpare).setVisible(false);
    // A pack without a picture keeps its row.
    if (use<Art>().find(iconOf(pack))) layoutPart<Sprite>(row, kIcon).setFrame(iconOf(pack));

    if (pack.id == CashPack::kMonthCard) {
        fillMonthCard(row, pack);
    } else {
        fillDiamondPack(row, pack);
    }
    Label& price = layoutPart<Label>(row, kPrice);
    price.setText(Util::getLan("SML_STR_7") + fmt::format("{}", pack.price));
    LayoutUtil::hLayout(layoutPart<Label>(row, kName), price, kPriceBeyondName, true);
}

}  // namespace

Ref<Node> makePackRow(const CashPack& pack) {
    auto cell = makeNode<Node>();
    // The cell is 500 + 5 + 115 = 620 wide. The store's list uses the same sum as its item width,
    // so the two have to change together.
    cell->setSize({kPackRowWidth + kBuyButtonGap + kBuyButtonSize, kPackRowHeight});
    const Layout layout = loadLayout("ccb/EmailItem.ccbi");
    Node& item = cell->addChild(layout.root());
    item.setAnchor(kCentreAnchor);
    item.setPosition({kPackRowWidth / 2, kPackRowHeight / 2});
    fillRow(layoutPart(item, kRowLayer), pack);

    auto& buy = cell->add<Button>("alliance_deleteback.png", Util::getLan("shop_exchange"));
    buy.setSize({kBuyButtonSize, kBuyButtonSize});
    buy.titleLabel().setFontSize(kBuyTitleSize);
    LayoutUtil::hLayout(item, buy, kBuyButtonGap, true);
    // The handler keeps its own copy of the pack, since the reference passed in need not outlive
    // this call.
    buy.onClick([pack] { onBuyBtnClicked(pack); });
    return cell;
}

}  // namespace velmora
