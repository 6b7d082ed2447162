/*
 * Shows the store screen, with a list of packs on one tab, the VIP privileges on the other and the
 * player's VIP progress above. _initUI asks for the packs and creates both views and the bar;
 * _initComplete then connects the buttons and the two ShopMainData events and picks the first tab.
 * A cash list event refills the packs, while a pay state event redraws the progress as well. Both
 * sources of progress, the player record and the event, pass through VipProgress into
 * showVipProgress.
 */
#include "modules/shop/store_screen.h"

#include <fmt/core.h>

#include "components/tile_list.h"
#include "core/screen.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "data/player_data.h"
#include "data/shop_main_data.h"
#include "data/static_data.h"
#include "host/director.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/progress_bar.h"
#include "host/scene/scroll_view.h"
#include "link/requests.h"
#include "modules/shop/store_rows.h"
#include "modules/shop/vip_privileges.h"

namespace velmora {
namespace {

constexpr int kPackTab = 0;
constexpr int kVipTab = 1;
constexpr int kScrollPriority = MIDLAYER_PRIORITY - 1;
constexpr double kRowSeconds = 0.1;
constexpr float kLabelSize = 20;

// The figures behind the top of the screen. pay_cash_count is the total counted towards VIP
// levels, next_pay_cash_count the total at which the next level starts, and cash the diamonds held
// now.
struct VipProgress {
    int vip = 0;
    Amount pay_cash_count = 0;
    Amount next_pay_cash_count = 0;
    Amount cash = 0;
};

VipProgress progressOfPlayer() {
    const PlayerRecord& player = userData();
    // There may be no row for the level after the player's. The player's own total then stands in
    // as the target, which showVipProgress draws as a full bar.
    const VipRow* next = getVIPInfo(player.vip + 1);
    return {player.vip, player.pay_cash_count, next ? next->cash : player.pay_cash_count, player.cash};
}

/// Diamonds for real money, and what each VIP level brings.
class ShopMainLayer final : public DrevokUIBase {
public:
    explicit ShopMainLayer(const ShopMainParam& param)
        : DrevokUIBase("ShopMainLayer", {.ccbiPath = "ccb/ShopMainLayer.ccbi", .exit = ShopMainLayerExit}),
          _startIndex(param.startIndex) {}

    // Shows one tab and hides the other. Touch is switched along with visibility, so the hidden
    // view does not take scrolls meant for the visible one. An unknown index changes nothing. Both
    // view handles are used here, so _initUI must have set them before the first call.
    void changeTab(int index) {
        if (index != kPackTab && index != kVipTab) return;
        const bool packs = index == kPackTab;
        _packs->setVisible(packs);
        _packs->setTouchEnabled(packs);
        _vipView->setVisible(!packs);
        _vipView->setTouchEnabled(!packs);
        // Each tab's board lies in its area, and shows with it.
        getChild("mSMLSMScrollLayer").setVisible(packs);
        getChild("mSMLVPScrollLayer").setVisible(!packs);
        // The button of the open tab is disabled, which leaves just the other one to press.
        getChild<Button>("mSMLShopMallBtn").setEnabled(!packs);
        getChild<Button>("mSMLVipBtn").setEnabled(packs);
    }

private:
    void _initUI() override {
        whenLineIsFree(*this, [] { use<ShopMainData>().requestCashList(); });
        createPackList();
        createProgressBar();
        // The player record fills the top at once; a later pay state event overwrites it with the
        // event's figures.
        showVipProgress(progressOfPlayer());
        Node& vipArea = getChild("mSMLVPScrollLayer");
        _vipView = vipArea.addChild(makeVipPrivileges(vipArea.size(), userVipData().vip));
        _vipView->setTouchPriority(kScrollPriority);
        _vipView->setName("mSMLVipView");
    }

    void _initLang() override {
        writeLabel("mSMLTitleStr", Util::getLan("RECHARGE_TITLE"));
        writeLabel("mSMLShopMallBtnStr", Util::getLan("shop_title"));
        writeLabel("mSMLVPBtnStr", "VIP");
        writeLabel("mSMLDoneBtnStr", Util::getLan("BUTTON_BACK"));
        writeLabel("mSMLNextVIPStr", Util::getLan("SML_NEXT_VIP"));
    }

    void _initComplete() override {
        getChild<Button>("mSMLShopMallBtn").onClick([this] { changeTab(kPackTab); });
        getChild<Button>("mSMLVipBtn").onClick([this] { changeTab(kVipTab); });
        getChild<Button>("mSMLDoneBtn").onClick([] { switchToScreen({}); });
        auto& shop = use<ShopMainData>();
        observe(shop, ShopMainData::get_cashlist, [this](const std::vector<CashPack>& packs) { showPacks(packs); });
        observe(shop, ShopMainData::get_pay_state, [this](const ShopMainData::PayStateEvent& state) {
            showVipProgress({state.vip, state.pay_cash_count, state.next_pay_cash_count, state.cash});
            showPacks(state.cashlist);
        });
        // Comes last, as it needs the views from _initUI. A start index other than 0 or 1 is
        // ignored by changeTab and leaves the visibility as it was.
        changeTab(_startIndex);
    }

    // The list gets its rows through showPacks, when an event brings the packs. Item width and
    // height match the cell that makePackRow builds, 620 by 125.
    void createPackList() {
        _packs = TileList<CashPack>::create(
            getChild("mSMLSMScrollLayer"),
            timedList({.direction = ScrollView::Direction::vertical,
                       .itemWidth = kPackRowWidth + kBuyButtonGap + kBuyButtonSize,
                       .itemHeight = kPackRowHeight},
                      kRowSeconds),
            {.createItemCallback = [](const CashPack& pack, int) { return TileCell(makePackRow(pack)); },
             .removeItemCallback = [](Node& cell, int) { cell.removeFromParent(); }});
        _packs->setTouchPriority(kScrollPriority);
    }

    void showPacks(const std::vector<CashPack>& packs) {
        _packs->setData(packs);
        _packs->setTouchPriority(kScrollPriority);
    }

    void createProgressBar() {
        Node& frame = getChild("mSMLTopLayerProgressBg");
        auto& bar = frame.add<ProgressBar>("debris_energy.png", ProgressBar::Direction::right);
        // Four less in each direction leaves a rim of 2 on every side once the bar is centred in
        // its frame.
        bar.setSize({frame.size().width - 4, frame.size().height - 4});
        bar.centreInParent();
        _bar = bar;
    }

    // Redraws the whole top from one set of figures. It writes to _bar, so createProgressBar has
    // to run before it.
    void showVipProgress(const VipProgress& progress) {
        // In the lettering of the level numbers, at its own size.
        setText("mSMLVIPLevel", progress.vip);
        writeLabel("mSMLDiamondCount", std::to_string(progress.cash));
        const bool highest = checkIsHighestVIP(progress.vip);
        getChild("mSMLNextVIPStr").setVisible(!highest);
        getChild("mSMLNextVIPLevelStr").setVisible(!highest);
        // At the top the total stands on both sides of the slash, under a full bar.
        const Amount needed = highest ? progress.pay_cash_count : progress.next_pay_cash_count;
        // With 300 paid of 1200 needed the bar stands at 25 percent. A total that has reached the
        // target, or a target of zero, gives 100, so there is no division by zero and no value
        // above 100.
        _bar->setPercentage(needed > progress.pay_cash_count && needed > 0
                                ? 100.f * static_cast<float>(progress.pay_cash_count) / static_cast<float>(needed)
                                : 100.f);
        writeLabel("mSMLNextLevelDC", fmt::format("{}/{}", progress.pay_cash_count, needed));
        // At the highest level the next level's labels are hidden, so their text is left alone.
        if (highest) return writeLabel("mSMLVIPNextLevelNoticeStr", Util::getLan("VIP_MAX_DESC"));
        // Names what is still to be paid: 1200 needed and 300 paid gives 900.
        writeLabel(
            "mSMLVIPNextLevelNoticeStr",
            Util::getLan("SML_STR_26") + std::to_string(needed - progress.pay_cash_count) + Util::getLan("SML_STR_27"));
        writeLabel("mSMLNextVIPLevelStr", std::to_string(progress.vip + 1));
    }

    void writeLabel(std::string_view outlet, const std::string& text) const {
        auto& label = getChild<Label>(outlet);
        label.setFontSize(kLabelSize);
        label.setText(text);
    }

    int _startIndex;
    Handle<TileList<CashPack>> _packs;
    Handle<ScrollView> _vipView;
    Handle<ProgressBar> _bar;
};

}  // namespace

void ShopMainLayerEnter(const ShopMainParam& param) { openScreen<ShopMainLayer>(param); }

// The UI layer is cleared just when the store is found open, so a stray exit does not wipe another
// screen.
void ShopMainLayerExit() {
    if (findScreen<ShopMainLayer>()) ClearUILayer();
}

}  // namespace velmora
