/*
 * Fills the strengthening offer's page in `_initComplete`: the texts and the countdown first, then
 * a panel for each pack from its table row. What a purchase can change, the buy button's state and
 * the limit text, is left to `refreshPacks`, which runs once at the end of the build and again at
 * each `status_changed` from the model. A tap on a buy button goes through `onBuyClicked`, which
 * sends the request to the model after the player confirms; the rewards come back through
 * `fetch_success` and open in a popup. The page holds no pack state itself and asks the model or
 * the table each time.
 */
#include "modules/activities/activity_strengthen_favorable_layer.h"

#include <fmt/format.h>

#include "components/alert.h"
#include "components/reward_popups.h"
#include "components/shortage_popups.h"
#include "core/logger.h"
#include "core/node_util.h"
#include "core/util.h"
#include "data/activities/strengthen_favorable_model.h"
#include "data/player_data.h"
#include "data/prop_info.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/activity_growth_plan_layer.h"
#include "modules/activities/countdown.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

// The tags of a pack's panel, and of its two items.
constexpr int kTitle = 1, kFirstItem = 2, kLimit = 4, kPriceCaption = 5, kPrice = 6, kNowCaption = 7, kNow = 8,
              kBuy = 9, kStrike = 10;
constexpr int kItemIcon = 1, kItemCount = 2;
constexpr int kItemsShown = 2;
constexpr float kDescGap = 5;

StrengthenFavorableModel& model() { return use<StrengthenFavorableModel>(); }

/// The price that is tested and taken.
Amount priceOf(const GiftConfig& row) { return row.value; }

/// Lays the line over the former price, whatever its number of digits.
void strikeThrough(Node& strike, const Node& price) {
    constexpr float kOverhang = 3;
    strike.setSize({price.size().width + 2 * kOverhang, strike.size().height});
    // Finds the middle of the price whatever its anchor: with x 100 and width 40, an anchor of 0
    // gives 120, 0.5 gives 100 and 1 gives 80.
    strike.setPosition(price.position().x + price.size().width * (0.5f - price.anchor().x), price.position().y);
}

}  // namespace

void ActivityStrengthenFavorableLayer::_initComplete() {
    getChild<Sprite>("HeroIcon").setFrame("killer_head_l.png");
    setLang("mTimeCaption", "LIMIT_GRADE_TIME");
    // Goes before the line-up below, because it writes the first time text at once; the label
    // would otherwise be placed before it has its text. Later ticks change the text but do not
    // repeat the line-up.
    startCountDownTimer();
    LayoutUtil::hLayout(getChild("mTimeCaption"), getChild("mTime"), kDescGap);
    for (int line = 1; line <= 3; ++line)
        setLang(fmt::format("mDesc{}", line), fmt::format("STRENGTHEN_FAVORABLE_DESC{}", line));
    // The pairs go from left to right: the third part is placed against the second, which must
    // have reached its own place by then.
    LayoutUtil::hLayout(getChild("mDesc1"), getChild("mDesc2"), kDescGap);
    LayoutUtil::hLayout(getChild("mDesc2"), getChild("mDesc3"), kDescGap);

    auto& recharge = getChild<Button>("mRechargeButton");
    recharge.setTitle(Util::getLan("Desc_Gift6"));
    recharge.setTouchPriority(getPriority());
    recharge.onClick([] { leaveCentreForTheStore(); });

    for (int n = 1; n <= StrengthenFavorableModel::kPacks; ++n) initPack(n);
    // `initPack` sets neither the enabled state nor the limit text, so this first call is needed
    // for the panels to be right before the model signals anything.
    refreshPacks();
    observe(model(), StrengthenFavorableModel::status_changed, [this] { refreshPacks(); });
    observe(model(), StrengthenFavorableModel::fetch_success,
            [](const RewardList& items) { PropRewardNewLayerEntry(items, {.priority = COMPOPUP_PRIORITY}); });
}

void ActivityStrengthenFavorableLayer::startCountDownTimer() {
    showEverySecond(*this, getChild<Label>("mTime"), [this] { setText("mTime", timeLeftUntil(model().getEndTime())); });
}

// Sets what stays fixed while the page is open. `n` counts from 1 and is part of the panel's name,
// the title's text key and the table lookup alike.
void ActivityStrengthenFavorableLayer::initPack(int n) {
    Node& panel = getChild(fmt::format("mPack{}", n));
    layoutPart<Label>(panel, kTitle).setText(Util::getLan(fmt::format("STRENGTHEN_FAVORABLE_TITLE{}", n)));
    layoutPart<Label>(panel, kPriceCaption).setText(Util::getLan("STRENGTHEN_FAVORABLE_PRICE"));
    layoutPart<Label>(panel, kNowCaption).setText(Util::getLan("STRENGTHEN_FAVORABLE_PRICE_NOW"));
    auto& buy = layoutPart<Button>(panel, kBuy);
    buy.setTitle(Util::getLan("PANIC_BUYING"));
    // The title is set for each state separately, and `refreshPacks` may disable this button, so
    // the disabled state needs the text too.
    buy.setTitle(Util::getLan("PANIC_BUYING"), ButtonState::disabled);
    buy.setTouchPriority(getPriority());
    buy.onClick([n] { onBuyClicked(n); });

    // A missing row is logged but does not stop the page: the prices become empty, both item slots
    // are hidden, and `refreshPacks` keeps the button disabled.
    const GiftConfig* row = StrengthenFavorableModel::getActivityCfg(n);
    if (!row) lwarn("ActivityStrengthenFavorableLayer has no table row for pack ", n);
    auto& former = layoutPart<Label>(panel, kPrice);
    former.setText(row ? std::to_string(row->price) : "");
    // Must follow the price's `setText`, since the line takes its width and middle from the label
    // as it then stands.
    strikeThrough(layoutPart(panel, kStrike), former);
    layoutPart<Label>(panel, kNow).setText(row ? std::to_string(priceOf(*row)) : "");
    for (int k = 0; k < kItemsShown; ++k) {
        // The slots' tags follow each other: `k` 0 is tag 2 and `k` 1 is tag 3, just below
        // `kLimit` at 4. A third slot would need the tags renumbered.
        Node& slot = layoutPart(panel, kFirstItem + k);
        // A row with one item hides the second slot; items past the second are not shown.
        const bool shown = row && static_cast<std::size_t>(k) < row->prop.size();
        slot.setVisible(shown);
        if (!shown) continue;
        const PropCount& item = row->prop[static_cast<std::size_t>(k)];
        layoutPart<Sprite>(slot, kItemIcon).setFrame(propIconFrame(item.prop_id));
        layoutPart<Label>(slot, kItemCount).setText(std::to_string(item.num));
    }
}

void ActivityStrengthenFavorableLayer::refreshPacks() const {
    for (int n = 1; n <= StrengthenFavorableModel::kPacks; ++n) {
        Node& panel = getChild(fmt::format("mPack{}", n));
        // A pack that the table lacks has nothing to sell.
        const bool onSale = StrengthenFavorableModel::getActivityCfg(n) && model().getFetchStatus(n);
        CCNodeUtil::setEnabled(layoutPart<Button>(panel, kBuy), onSale);
        // Packs count from 1 and the limits from 0, so pack 1 reads entry 0. A limit above 0 shows
        // how many purchases are left; otherwise the pack gets a fixed text of its own.
        const bool limited = StrengthenPackBuy::kLimits[static_cast<std::size_t>(n - 1)] > 0;
        layoutPart<Label>(panel, kLimit)
            .setText(limited ? Util::getLan("CAN_BUY_TOTAL_AMOUNT", model().getCanFetchTimes(n))
                             : Util::getLan(fmt::format("STRENGTHEN_FAVORABLE_LIMIT{}", n)));
    }
}

void ActivityStrengthenFavorableLayer::onBuyClicked(int n) {
    const GiftConfig* row = StrengthenFavorableModel::getActivityCfg(n);
    if (!row) return;
    const Amount price = priceOf(*row);
    const std::string title = Util::getLan("BUTTON_BUY");
    // Since this test comes first, a player short of diamonds is sent to the shortage popup even
    // when the pack's limit is reached as well.
    if (!use<PlayerData>().moneyIsEnough(CurrencyTypeConstants::DIAMOND, price)) {
        // Going to the store leaves the centre and the home screen by itself.
        DiamondNeedPopup();
        return;
    }
    if (!model().checkCanBuy(n)) {
        Alert::show(title, Util::getLan("STRENGTHEN_FAVORABLE_CANNOT_BUY"));
        return;
    }
    // Buttons and callbacks pair up by position, so the empty first callback makes cancel do
    // nothing. The price is captured by value: the request carries the same amount that the
    // question showed, even if the table changes meanwhile.
    Alert::show(title, Util::getLan("STRENGTHEN_FAVORABLE_SURE_TO_BUY", price),
                {.buttons = {"BUTTON_CANCEL", "POPUP_ChooseTool_SureToBuy"},
                 .callbacks = {{}, [n, price] { model().fetchGift({.id = n, .price = price}); }}});
}

}  // namespace velmora
