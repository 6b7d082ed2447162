/*
 * Runs the mall screen, where goods are bought with diamonds. MallLayer owns the tabs and up to
 * three pages; each page builds its rows from the goods table and hands a tap on the buy button
 * back to the layer. The layer checks stock, level and VIP level, asks for the amount in a popup,
 * and sends the purchase to MallData. Changes come back through observers and the purchase
 * callback, which redraw single rows, the tab dots or the diamond count. A limit notification
 * redraws all pages that exist.
 */
#include "modules/shop/mall_screen.h"

#include <fmt/core.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "components/goods_detail.h"
#include "components/item_alerts.h"
#include "core/logger.h"
#include "core/screen.h"
#include "core/screen_page.h"
#include "data/mall_data.h"
#include "data/notification_data.h"
#include "data/player_data.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/shop/mall_row.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 117;
constexpr float kListMargin = 50;

/// How the pages of the three tabs differ.
struct MallTab {
    /// Whether a row shows that it can be bought now.
    bool dots;
    /// Whether a tap on a row lists what its pack holds.
    bool opensDetail;
};

// The first tab is the exception; the VIP and gift tabs share one set of rules.
const MallTab& tabOf(int tab) {
    static constexpr MallTab kItems{.dots = false, .opensDetail = false};
    static constexpr MallTab kPacks{.dots = true, .opensDetail = true};
    return tab == MallData::TAB_SHOP ? kItems : kPacks;
}

/// One tab of the mall: its rows one under another in a list that clips and starts at the top. A purchase goes to
/// the mall, which asks what may be bought; the page keeps its rows' counts and dots.
class MallPageBase final : public ScreenPage {
public:
    using Buy = std::function<void(const MallGoodsConfig&)>;

    MallPageBase(DrevokUIBase& mall, Node& page, int tab, Buy buy)
        : ScreenPage(fmt::format("MallPage{}", tab), mall, page), _tab(tab), _buy(std::move(buy)) {}

    // An id that is not on this page is ignored, so the mall can offer the same id to each of its
    // pages.
    void refreshRow(Id goodsId) const {
        if (const auto row = _rows.find(goodsId); row != _rows.end()) showRow(row->second);
    }

    void refreshAll() const {
        for (const auto& [id, row] : _rows) showRow(row);
    }

private:
    // The goods are not copied: the pointer leads into the goods table, which must outlive the
    // page.
    struct Row {
        const MallGoodsConfig* goods;
        Layout layout;
    };

    void _initUI() override {
        Node& page = getView();
        const Rows<MallGoodsConfig>& goods = MallData::getCfgDatasByType(_tab);
        // An empty tab builds no list and leaves _rows empty, so later refreshes find nothing to
        // do.
        if (goods.empty()) {
            lerror("MallPageBase:setDatas,_createList create menu failed");
            return;
        }
        auto& list = page.add<ScrollView>(page.size(), ScrollView::Direction::vertical);
        list.setName(fmt::format("mallPage{}", _tab));
        list.setBounces(false);
        list.setClips(true);
        auto& rows = list.container().add<Stack>(Stack::kColumn);
        for (const MallGoodsConfig* row : goods) rows.addChild(addRow(*row));
        // The height is set by count: three goods give 3 * 117 + 50 = 401, so that the last row
        // can scroll clear of the edge.
        rows.setSize({page.size().width, static_cast<float>(goods.size()) * kRowHeight + kListMargin});
        rows.setAlignment({0.5f, 1});
        // The rows must have their places before fitContent measures them and scrollToTop uses the
        // result.
        rows.arrangeNow();
        list.fitContent(rows);
        list.scrollToTop();
    }

    void _initComplete() override {
        // Bought counts can change without a purchase made on this page, so the row follows the
        // data and not just the buy callback.
        observe(use<MallData>(), MallData::buytimes_changed,
                [this](const BuyTimesRecord& counts) { refreshRow(counts.idx); });
    }

    Ref<Node> addRow(const MallGoodsConfig& goods) {
        // Both lambdas refer to the table's entry and not to a local copy, so they stay valid
        // after this method returns.
        const Layout layout = makeMallRow(goods, {.onRowClicked = [this, &goods] { handleItemClick(goods); },
                                                  .onBuyClicked = [this, &goods] { _buy(goods); }});
        // Ids must be unique within a tab: emplace keeps the first entry, and a second row with
        // the same id would never be refreshed.
        const Row& row = _rows.emplace(goods.id, Row{&goods, layout}).first->second;
        showRow(row);
        return layout.root();
    }

    bool hasRedNotice(const MallGoodsConfig& goods) const {
        return tabOf(_tab).dots && use<MallData>().redNoticeBy(goods);
    }

    void showRow(const Row& row) const { showMallRowState(row.layout, *row.goods, hasRedNotice(*row.goods)); }

    void handleItemClick(const MallGoodsConfig& goods) const {
        // Plain items and packs without contents have nothing to list, so the tap has no effect.
        if (tabOf(_tab).opensDetail && !goods.goods_id.empty()) MallGoodsDetailLayer(goods.goods_id);
    }

    int _tab;
    Buy _buy;
    std::map<Id, Row> _rows;
};

/// The goods on sale for diamonds, on three tabs: items, VIP packs and gift packs. A stacked screen.
class MallLayer final : public DrevokUIBase {
public:
    explicit MallLayer(const MallParam& param)
        : DrevokUIBase("MallLayer", {.ccbiPath = "ccb/MallLayer.ccbi", .exit = MallLayerExit}),
          _selectIndex(param.selectIndex) {}

private:
    void _addListeners() override {
        addListener("onBackBtnClicked", [] { use<DialogManager>().returnPre(); });
    }

    void _initUI() override {
        // Served before the two swallowing layers, which would otherwise take its taps.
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
        // The finished purchase names its tab, so just that tab's dot is worked out again.
        observe(mall, MallData::buy_completed,
                [this](const MallData::Purchase& done) { showTabNotices(done.tabIndex); });
        // A new day empties the day's counts; the sync replaces them after it has told its news.
        observe(use<NotificationData>(), NotificationData::receive_notification,
                [this](const NotificationEntry& entry) {
                    // A delay of 0 puts the redraw after the current call, when the counts have
                    // been replaced; drawn at once, the rows would show the old ones.
                    if (entry.action == NotificationAction::LIMIT) setTimeout([this] { refreshAll(); }, 0);
                });
    }

    void _onDestroy() override {
        for (const auto& page : _pages) {
            // A slot stays empty until initPage has run for its tab, hence the check here and in
            // the other loops over the pages.
            if (page) page->destroy();
        }
    }

    void initPage(Node& page, int tab) override {
        // Tabs count from 1 and slots from 0, so tab 3 goes to slot 2. A tab outside 1 to 3 makes
        // at() throw.
        _pages.at(tab - 1) =
            createScreen<MallPageBase>(*this, page, tab, [this](const MallGoodsConfig& goods) { buy(goods); });
    }

    void tabChangedHandler(int tab, Button&) override { _tabIndex = tab; }

    void refreshAll() const {
        for (const auto& page : _pages) {
            if (page) page->refreshAll();
        }
        showTabNotices(std::nullopt);
    }

    void buy(const MallGoodsConfig& goods) {
        const auto& player = use<PlayerData>();
        // Sold-out goods are refused first, even if the level is too low as well. The level checks
        // then use the same comparisons as mallLimitText, so that a row and its refusal agree.
        const int rest = use<MallData>().getRestCount(goods.id);
        if (rest == 0) return CommonNote(Util::getLan("MALL_SOLD_OUT"));
        if (goods.level_limit > player.getLevel()) {
            return CommonNote(Util::getLan("MALL_USER_LEVEL_UN_REACHED", goods.level_limit));
        }
        if (goods.viplevel_limit > player.getVIPLevel()) {
            return CommonNote(Util::getLan("MALL_VIP_LEVEL_UN_REACHED", goods.viplevel_limit));
        }
        // Only goods of the first tab stand for one item, and its id is the first of their
        // contents. Packs, and goods with no contents, pass 0 as prop_id.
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
        // Tied to owner(), since the reply may come after the mall was left. The id is offered to
        // each page, and those without it skip it.
        const auto callback = [this, goodsId] {
            for (const auto& page : _pages) {
                if (page) page->refreshRow(goodsId);
            }
        };
        use<MallData>().mallBuyGoods(goodsId, count, ShopTypeConstants::MALL,
                                     {.tabIndex = _tabIndex, .callback = {owner(), callback}});
    }

    /// After a purchase only the tab's own dot can have changed.
    void showTabNotices(std::optional<int> tab) const {
        const auto& mall = use<MallData>();
        // An empty tab differs from each constant, so both dots are redone. TAB_VIP redoes the
        // first alone, TAB_GIFT the second alone, and TAB_SHOP neither, because that tab has no
        // dot.
        if (tab != MallData::TAB_GIFT && tab != MallData::TAB_SHOP)
            getChild("redNotice2").setVisible(mall.vipTabNotice());
        if (tab != MallData::TAB_VIP && tab != MallData::TAB_SHOP)
            getChild("redNotice3").setVisible(mall.giftTabNotice());
    }

    void showDiamonds() const { setText("mSMLDiamondCount", use<PlayerData>().getCash()); }

    int _selectIndex;
    int _tabIndex = 0;
    std::array<std::shared_ptr<MallPageBase>, 3> _pages;
};

}  // namespace

void MallLayerEnter(const MallParam& param) { openScreen<MallLayer>(param); }

void MallLayerExit() { closeScreen<MallLayer>(); }

}  // namespace velmora
