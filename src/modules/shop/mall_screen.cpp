#include "modules/shop/mall_screen.h"

#include <fmt/core.h>

#include <map>

#include "components/goods_detail.h"
#include "components/item_alerts.h"
#include "core/logger.h"
#include "core/screen.h"
#include "data/mall_data.h"
#include "data/notification_data.h"
#include "data/player_data.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/shop/mall_row.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 150;
constexpr float kListMargin = 50;

/// How the pages of the three tabs differ.
struct MallTab {
    /// Whether a row shows that it can be bought now.
    bool dots;
    /// Whether a tap on a row lists what its pack holds.
    bool opensDetail;
};

const MallTab& tabOf(int tab) {
    static constexpr MallTab kItems{.dots = false, .opensDetail = false};
    static constexpr MallTab kPacks{.dots = true, .opensDetail = true};
    return tab == MallData::TAB_SHOP ? kItems : kPacks;
}

/// The goods on sale for diamonds, on three tabs: items, VIP packs and gift packs. A stacked screen.
class MallLayer final : public DrevokUIBase {
public:
    explicit MallLayer(const MallParam& param)
        : DrevokUIBase("MallLayer", {.ccbiPath = "ccb/MallLayer.ccbi", .exit = MallLayerExit}),
          _selectIndex(param.selectIndex) {}

private:
    struct Row {
        const MallGoodsConfig* goods;
        int tab;
        Layout layout;
    };

    void _addListeners() override {
        addListener("onBackBtnClicked", [] { use<DialogManager>().returnPre(); });
    }

    void _initUI() override {
        getChild<Button>("mBackBtn").setTouchPriority(MIDLAYER_PRIORITY - 1);
        getChild("mScrollTopSwallowLayer").setTouchPriority(MIDLAYER_PRIORITY);
        getChild("mScrollBottomSwallowLayer").setTouchPriority(MIDLAYER_PRIORITY);
        setTabs({"mMallBtn", "mVipBtn", "mGiftBtn"}, "mScrollLayer", _selectIndex);
        showTabNotices(std::nullopt);
        showDiamonds();
    }

    void _initComplete() override {
        auto& mall = use<MallData>();
        observe(use<PlayerData>(), PlayerData::cash_changed, [this] { showDiamonds(); });
        observe(mall, MallData::buy_completed,
                [this](const MallData::Purchase& done) { showTabNotices(done.tabIndex); });
        observe(mall, MallData::buytimes_changed, [this](const BuyTimesRecord& counts) { refreshRow(counts.idx); });
        // A new day empties the day's counts; the sync replaces them after it has told its news.
        observe(use<NotificationData>(), NotificationData::receive_notification,
                [this](const NotificationEntry& entry) {
                    if (entry.action == NotificationAction::LIMIT) setTimeout([this] { refreshAll(); }, 0);
                });
    }

    void initPage(Node& page, int tab) override {
        const Rows<MallGoodsConfig>& goods = MallData::getCfgDatasByType(tab);
        if (goods.empty()) {
            lerror("MallPageBase:setDatas,_createList create menu failed");
            return;
        }
        auto& list = page.add<ScrollView>(page.size(), ScrollView::Direction::vertical);
        list.setName(fmt::format("mallPage{}", tab));
        list.setBounces(false);
        list.setClips(true);
        auto& rows = list.container().add<Stack>(Stack::kColumn);
        for (const MallGoodsConfig* row : goods) rows.addChild(addRow(*row, tab));
        rows.setSize({page.size().width, static_cast<float>(goods.size()) * kRowHeight + kListMargin});
        rows.setAlignment({0.5f, 1});
        rows.arrangeNow();
        list.fitContent(rows);
        list.scrollToTop();
    }

    void tabChangedHandler(int tab, Button&) override { _tabIndex = tab; }

    Ref<Node> addRow(const MallGoodsConfig& goods, int tab) {
        const Layout layout = makeMallRow(goods, {.onRowClicked = [&goods, tab] { handleItemClick(goods, tab); },
                                                  .onBuyClicked = [this, &goods] { buy(goods); }});
        _rows.emplace(goods.id, Row{&goods, tab, layout});
        showRow(_rows.at(goods.id));
        return layout.root();
    }

    static bool hasRedNotice(const Row& row) { return tabOf(row.tab).dots && use<MallData>().redNoticeBy(*row.goods); }

    static void showRow(const Row& row) { showMallRowState(row.layout, *row.goods, hasRedNotice(row)); }

    void refreshRow(Id goodsId) const {
        if (const auto row = _rows.find(goodsId); row != _rows.end()) showRow(row->second);
    }

    void refreshAll() const {
        for (const auto& [id, row] : _rows) showRow(row);
        showTabNotices(std::nullopt);
    }

    static void handleItemClick(const MallGoodsConfig& goods, int tab) {
        if (tabOf(tab).opensDetail && !goods.goods_id.empty()) MallGoodsDetailLayer(goods.goods_id);
    }

    void buy(const MallGoodsConfig& goods) {
        const auto& player = use<PlayerData>();
        const int rest = use<MallData>().getRestCount(goods.id);
        if (rest == 0) return CommonNote(Util::getLan("MALL_SOLD_OUT"));
        if (goods.level_limit > player.getLevel()) {
            return CommonNote(Util::getLan("MALL_USER_LEVEL_UN_REACHED", goods.level_limit));
        }
        if (goods.viplevel_limit > player.getVIPLevel()) {
            return CommonNote(Util::getLan("MALL_VIP_LEVEL_UN_REACHED", goods.viplevel_limit));
        }
        const bool singleItem = _tabIndex == MallData::TAB_SHOP && !goods.goods_id.empty();
        BuyPropAlert({.id = goods.id,
                      .prop_id = singleItem ? goods.goods_id.front().goods_id : 0,
                      .name = Util::getLan(goods.goods_name),
                      .amount = rest,
                      .icon = goods.goods_icon + ".png",
                      .price = goods.price,
                      .desc = Util::getLan(goods.goods_info),
                      // The mall may be left while the popup pops out, by the back key say.
                      .okCallback = [this, screen = owner()](Id id, Amount count, Amount) {
                          if (screen.alive()) sendPurchase(id, count);
                      }});
    }

    void sendPurchase(Id goodsId, Amount count) {
        const auto callback = [this, goodsId] { refreshRow(goodsId); };
        use<MallData>().mallBuyGoods(goodsId, count, ShopTypeConstants::MALL,
                                     {.tabIndex = _tabIndex, .callback = {owner(), callback}});
    }

    /// After a purchase only the tab's own dot can have changed.
    void showTabNotices(std::optional<int> tab) const {
        const auto& mall = use<MallData>();
        if (tab != MallData::TAB_GIFT && tab != MallData::TAB_SHOP)
            getChild("redNotice2").setVisible(mall.vipTabNotice());
        if (tab != MallData::TAB_VIP && tab != MallData::TAB_SHOP)
            getChild("redNotice3").setVisible(mall.giftTabNotice());
    }

    void showDiamonds() const { setText("mSMLDiamondCount", use<PlayerData>().getCash()); }

    int _selectIndex;
    int _tabIndex = 0;
    std::map<Id, Row> _rows;
};

}  // namespace

void MallLayerEnter(const MallParam& param) { openScreen<MallLayer>(param); }

void MallLayerExit() { closeScreen<MallLayer>(); }

}  // namespace velmora
