/*
 * Runs four shops from one panel: the arena and plunder kinds, each in a newer and an older form,
 * told apart by a row of kLooks. An entry function picks the row, openShop asks the server for the
 * goods, and the panel is made only from a successful reply. From then on it works on its own
 * _slots: a purchase marks one slot sold out in place, while a paid refresh replaces them all and
 * redraws. Slot numbers start at 1 and serve as purchase index and node tag, so a lookup in _slots
 * subtracts one.
 */
#include "modules/arena/exchange_shop.h"

#include <fmt/core.h>

#include <cmath>

#include "components/icon_decorations.h"
#include "components/item_alerts.h"
#include "components/shortage_popups.h"
#include "core/colors.h"
#include "core/dialogs.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "data/lookups.h"
#include "data/mall_data.h"
#include "data/player_data.h"
#include "data/prop_info.h"
#include "data/static_data.h"
#include "host/scene/scroll_view.h"
#include "link/requests.h"
#include "rules/api/exchange_shop.h"

namespace velmora {
namespace {

constexpr float kColumnGap = 202;
constexpr float kRowHeight = 235;
// Eight slots make four columns, 808 wide at 202 each. From the ninth slot on, the list can be
// dragged.
constexpr std::size_t kSlotsWithoutScrolling = 8;
constexpr float kPopupTextSize = 25;
constexpr float kOlderPopupTextSize = 32;
/// The older shop's own cap on the day's refreshes.
constexpr int kOlderRefreshCap = 25;

/// What sets the shops apart: their kind, and the form of the shop.
struct ShopLook {
    int shop;
    bool older;
    const char* title;
    const char* coinIcon;
    float iconScale;
    Id currency;
    const char* shortageNote;
};

// lookOf expects one row for each pair of shop and form, and falls back to the first. Panels and
// pending requests keep references to these rows, so the table must stay in static storage.
constexpr std::array kLooks{
    ShopLook{ShopTypeConstants::ARENA, false, "Desc_ArenaShop", "main_interface_dayima.png", 1,
             CurrencyTypeConstants::GARNET, "Desc_RedCoinNeed"},
    ShopLook{ShopTypeConstants::PLUNDER, false, "PLUNDER_GOSHOP", "200008_prop_icon.png", 0.5f,
             CurrencyTypeConstants::PLUNDER, "Desc_PurpleCoinNeed"},
    ShopLook{ShopTypeConstants::ARENA, true, "Desc_ArenaShop", "main_interface_dayima.png", 1,
             CurrencyTypeConstants::GARNET, "Desc_RedCoinNeed"},
    ShopLook{ShopTypeConstants::PLUNDER, true, "Desc_AliveShop", "main_interface_qiusheng.png", 1,
             CurrencyTypeConstants::PLUNDER, "Desc_PurpleCoinNeed"},
};

const ShopLook& lookOf(int shop, bool older) {
    for (const ShopLook& look : kLooks) {
        if (look.shop == shop && look.older == older) return look;
    }
    // A shop number without a row gets the newer arena shop.
    return kLooks.front();
}

bool isArena(const ShopLook& look) { return look.shop == ShopTypeConstants::ARENA; }

Amount balanceOf(const ShopLook& look) {
    const auto& player = use<PlayerData>();
    return isArena(look) ? player.getGarnet() : player.getPlunderCoint();
}

/// A slot of the goods, as the shop shows it.
struct ShopSlotInfo {
    std::string icon;
    std::string desc;
    // Null when the prop has no static row; the slot then shows quality 1 and an empty
    // description.
    const PropConfig* staticData = nullptr;
    ShopSlotRecord sellData;
    int idx = 0;
};

std::vector<ShopSlotInfo> slotsOf(const std::vector<ShopSlotRecord>& goods) {
    std::vector<ShopSlotInfo> slots;
    for (const ShopSlotRecord& record : goods) {
        const PropConfig* row = GetStaticPropById(record.prop_id);
        // A medal's picture is named after its row. Other props, those without a row included, go
        // through propIconFrame.
        const bool medal = row && row->ptype == PROP_PTYPE_MEDAL;
        // The size is read before the entry is added, so the first slot gets 0 + 1 = 1.
        slots.push_back({.icon = medal ? row->name + "_medal_icon.png" : propIconFrame(record.prop_id),
                         .desc = row ? Util::getLan(row->desc) : "",
                         .staticData = row,
                         .sellData = record,
                         .idx = static_cast<int>(slots.size()) + 1});
    }
    return slots;
}

/// One panel for both kinds and both forms; the kinds' differences are in ShopLook.
class ExchangeShop final : public DrevokUIBase {
public:
    // Members are initialised in the order of their declaration: _nextTime and _slots read
    // _shopData after it has taken over `data`, so _shopData must stay declared before them.
    ExchangeShop(const ShopLook& look, ExchangeShopInfo data)
        : DrevokUIBase("MineShop", {.ccbiPath = "ccb/ExchangeShop.ccbi", .presentation = Presentation::panel}),
          _look(look),
          _shopData(std::move(data)),
          _nextTime(_shopData.next_time),
          _slots(slotsOf(_shopData.shop)) {}

private:
    void _addListeners() override {
        addListener("onCommonShopChachaClicked", [this] { close(); });
        addListener("onCommonShopRefrshClicked", [this] { onCommonShopRefrshClicked(); });
    }

    void _initUI() override {
        setLang("mTitle", _look.title);
        setText("mNextTime", Util::getLan("Desc_NextRefreshTime") + _nextTime);
        auto& balanceIcon = getChild<Sprite>("mBalanceIcon");
        balanceIcon.setFrame(_look.coinIcon);
        balanceIcon.setScale(_look.iconScale);
        _updateCommonShop();
        showBalance();
    }

    void _initComplete() override {
        // The older shop reads the balance only when it redraws.
        if (_look.older) return;
        // Each kind follows the event of its own currency, the same one that balanceOf reads, so
        // that showBalance runs when that amount changes.
        observe(use<PlayerData>(), isArena(_look) ? PlayerData::garnet_changed : PlayerData::survival_changed,
                [this] { showBalance(); });
    }

    void showBalance() const { setText("mBalance", balanceOf(_look)); }

    /// Two rows, slots 1 to c on the first, in ceil(n / 2) columns.
    void _updateCommonShop() {
        auto& goods = getChild<ScrollView>("mGoods");
        // This also runs after a refresh, when the former slots are still in the container.
        goods.container().removeAllChildren();
        const int count = static_cast<int>(_slots.size());
        // Rounds up, so that an odd slot goes to the first row: 7 slots give 4 columns, with slots
        // 1 to 4 above and 5 to 7 below.
        const int columns = (count + 1) / 2;
        goods.setContentSize(
            {std::max(goods.size().width, kColumnGap * static_cast<float>(columns)), goods.size().height});
        goods.scrollToTop();
        goods.setTouchEnabled(_slots.size() > kSlotsWithoutScrolling);
        for (const ShopSlotInfo& slot : _slots) {
            // With 4 columns, slot 5 has place 4, which is row 1 and column 0. Its centre is then
            // at x = 202 * 0.5 = 101 and 235 * 1.5 = 352.5 below the top.
            const int place = slot.idx - 1;
            const int row = place < columns ? 0 : 1;
            const int column = row == 0 ? place : place - columns;
            Node& node = goods.container().addChild(makeSlot(slot));
            // updateBuyItem finds the node of a bought slot by this tag.
            node.setTag(slot.idx);
            node.setAnchor(kCentreAnchor);
            node.setPosition({kColumnGap * (static_cast<float>(column) + 0.5f),
                              goods.size().height - kRowHeight * (static_cast<float>(row) + 0.5f)});
        }
    }

    Ref<Node> makeSlot(const ShopSlotInfo& slot) {
        const Layout layout = loadPart("ccb/ExchangeShopSlot.ccbi");
        const int quality = slot.staticData ? slot.staticData->quality : 1;
        layoutPart<Sprite>(layout, "mQuality").setFrame(fmt::format("Equip_quality{}.png", quality));
        AddCountLabelForProp(layoutPart(layout, "mQuality"), slot.sellData.amount, kCountTag);
        // Stars on medals belong to the older form alone, and their number comes from the row's
        // position.
        if (_look.older && slot.staticData && slot.staticData->ptype == PROP_PTYPE_MEDAL) {
            AddStarForMedal(layoutPart(layout, "mQuality"), slot.staticData->position);
        }
        auto& icon = layoutPart<Button>(layout, "mIconBtn");
        icon.setFrame(slot.icon);
        // Captures the number and not the slot, because a refresh replaces the vector that the
        // reference leads into. Looking the slot up at the click also reads its present status.
        icon.onClick([this, idx = slot.idx] { onCommonShopItemClicked(_slots.at(idx - 1)); });
        layout.setText("mName", propName(slot.sellData.prop_id));
        auto& price = layoutPart<Sprite>(layout, "mPriceIcon");
        price.setFrame(_look.coinIcon);
        price.setScale(_look.iconScale);
        layout.setText("mPriceLabel", std::to_string(slot.sellData.value));
        // Slots that arrive sold out get the same look as one bought while the panel is open.
        if (slot.sellData.status == ShopSlotRecord::kSoldOut) showSoldOut(layout.root().get());
        return layout.root();
    }

    static void showSoldOut(Node* node) {
        // updateBuyItem passes the result of a search by tag, which may find nothing.
        if (!node) return;
        layoutPart<Sprite>(*node, "mBase").setFrame("skillboard.png");
        auto& icon = layoutPart<Button>(*node, "mIconBtn");
        icon.setTouchEnabled(false);
        icon.setColor(COLOR_DISABLE);
        layoutPart(*node, "mQuality").setColor(COLOR_DISABLE);
        if (auto* count = findLayoutPart<Label>(layoutPart(*node, "mQuality"), kCountTag)) count->setText("");
        layoutPart(*node, "mSoldOut").setVisible(true);
    }

    void onCommonShopItemClicked(const ShopSlotInfo& slot) {
        // showSoldOut already turns off the button's touch; this test holds the same rule on the
        // data.
        if (slot.sellData.status == ShopSlotRecord::kSoldOut) return;
        const std::string name = propName(slot.sellData.prop_id);
        BuyPropAlert({.id = slot.sellData.prop_id,
                      .prop_id = slot.sellData.prop_id,
                      .name = name,
                      .icon = slot.icon,
                      .currencyType = _look.currency,
                      .price = slot.sellData.value,
                      .desc = slot.desc,
                      .canChgAmount = false,
                      .okCallback = [this, screen = owner(), idx = slot.idx](Id, Amount count, Amount) {
                          // The alert can outlast the panel, so buy runs only while the panel is
                          // alive.
                          if (screen.alive()) buy(idx, count);
                      }});
    }

    void buy(int idx, Amount count) {
        use<MallData>().buyGoods(idx, count, _look.shop, {.callback = {owner(), [this, idx] { updateBuyItem(idx); }}});
    }

    /// A bought slot is sold out, whatever pieces it had.
    void updateBuyItem(int idx) {
        ShopSlotInfo& slot = _slots.at(idx - 1);
        // The slot's data change along with its node, since the next click reads the status from
        // _slots and not from what is drawn.
        slot.sellData.status = ShopSlotRecord::kSoldOut;
        slot.sellData.amount = 0;
        showSoldOut(findLayoutPart(getChild<ScrollView>("mGoods").container(), idx));
        showBalance();
    }

    int refreshesToday() const {
        // The older form counts from the shop's own replies, the newer one from the player's limit
        // record, which has a separate counter for each kind.
        if (_look.older) return _shopData.count;
        const LimitRecord& limit = userData().limit;
        return isArena(_look) ? limit.refresh_arena : limit.refresh_survival;
    }

    void onCommonShopRefrshClicked() {
        const int done = refreshesToday();
        // With 24 refreshes done one more is offered; with 25 the older shop refuses. The newer
        // form has no such cap here and relies on the lookup below finding a row.
        if (_look.older && done >= kOlderRefreshCap) return CommonNote(Util::getLan("Desc_TimesMax"), NoteType::unique);
        // The row is that of the coming refresh: after 2 today, row 3 sets the price. Without a
        // row no popup opens.
        const ConsumeConfig* row =
            _look.older ? ConsumeData::getCfgData(done + 1) : ConsumeData::getCfgDataOrTip(done + 1);
        if (!row) return;
        // Only the older plunder shop is priced from shop_survival; the other three looks read
        // shop_arena.
        const Amount price = _look.older && !isArena(_look) ? row->shop_survival : row->shop_arena;
        const std::string firstLine =
            _look.older ? Util::getLan("Desc_ShopRefresh") : Util::getLan("Desc_BuyTimes_u", done);
        const float textSize = _look.older ? kOlderPopupTextSize : kPopupTextSize;
        const Ref<Node> body = CreateMultiLayer(
            {makeLabel(firstLine, textSize),
             CommonCreatLabelSpriteLabel(Util::getLan("Desc_NeedCost"), "diamond.png", std::to_string(price)),
             makeLabel(Util::getLan("Desc_SureShowNew"), textSize)});
        createPopupExt7(Util::getLan("Desc_ShopRefresh"), body, {}, [this, screen = owner(), price] {
            // The price is captured, so refresh tests the balance against the very sum that the
            // popup showed.
            CommonPopupBack();
            if (screen.alive()) refresh(price);
        });
    }

    void refresh(Amount price) {
        // The balance is tested only on confirming, and a player who is short sends no request.
        if (!use<PlayerData>().cashIsEnough(price)) return DiamondNeedPopup();
        use<MallData>().refreshExchangeShop(_look.shop, {owner(), [this](const ShopRefreshRequest::Reply& reply) {
                                                             _shopData.count = reply.count;
                                                             _shopData.shop = reply.shop;
                                                             // _slots must be renewed before the redraw, which
                                                             // makes its nodes from it. The count stored above
                                                             // sets the price of the older form's next refresh.
                                                             _slots = slotsOf(reply.shop);
                                                             _updateCommonShop();
                                                             showBalance();
                                                         }});
    }

    static constexpr int kCountTag = 31;

    const ShopLook& _look;
    ExchangeShopInfo _shopData;
    std::string _nextTime;
    std::vector<ShopSlotInfo> _slots;
};

/// Asks for the goods, and opens the panel with them; a refusal opens nothing.
void openShop(const ShopLook& look) {
    if (findScreen<ExchangeShop>()) return;
    // Capturing `look` by reference outlives this call only because it is a row of kLooks; a local
    // ShopLook must not be passed in.
    const auto open = [&look](const auto& reply) {
        // Looked up again on the reply, because a second tap can send another request before the
        // first panel has opened.
        if (reply.ok() && !findScreen<ExchangeShop>()) openScreen<ExchangeShop>(look, reply.data);
    };
    if (isArena(look)) {
        // The two requests have reply types of their own, which is why `open` takes its reply as
        // auto and serves both.
        sendRequestToServerPost(ArenaShopRequest{}, ReplyHandler<ArenaShopRequest>(open));
    } else {
        sendRequestToServerPost(ExpeditionShopRequest{}, ReplyHandler<ExpeditionShopRequest>(open));
    }
}

}  // namespace

void MineShop(int mineShopType) { openShop(lookOf(mineShopType, false)); }

void onPvpShopClicked() { openShop(lookOf(ShopTypeConstants::ARENA, true)); }

void onAliveShopClicked() { openShop(lookOf(ShopTypeConstants::PLUNDER, true)); }

}  // namespace velmora
