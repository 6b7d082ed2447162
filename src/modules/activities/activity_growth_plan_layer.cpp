/*
 * Shows the growth fund: a top panel that sells it and a list with a row per level. init builds
 * the page and then asks the model for its data; the model's events do the rest, `inited` setting
 * the list, `buy_status_changed` redrawing the buy button and `state_changed` refilling a single
 * row. _rows ties a level to its built row, so that such a refill finds its node without
 * rebuilding the list. Buying passes the VIP level, the balance and a confirmation before the
 * model is asked.
 */
#include "modules/activities/activity_growth_plan_layer.h"

#include <fmt/core.h>

#include "components/alert.h"
#include "components/shortage_popups.h"
#include "core/logger.h"
#include "core/routes/home.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/player_data.h"
#include "host/layout/layout.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/activity_center_layer.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

// The page's tags, and those of its top panel.
constexpr int kTopPanel = 1, kListArea = 2;
constexpr int kDesc1 = 1, kDesc2 = 2, kRechargeButton = 3, kBuyButton = 4, kReturnLabel = 5, kPriceLabel = 6;
// The row's tags.
constexpr int kTitle = 3, kDescription = 40, kDiamondBox = 6, kStateBox = 5;
// Tags count within their parent: 1 is the lock in the state box but the icon in the diamond box,
// so a lookup has to start from the right box.
constexpr int kLockMark = 1, kClaimedMark = 2, kStateLabel = 3, kClaimButton = 4;
// In the diamond box: the diamonds' icon, and on it their count.
constexpr int kDiamondIcon = 1, kDiamondCount = 1;

constexpr Size kRowSize{550, 165};
constexpr double kSecondsPerRow = 0.1;

GrowthPlanModel& model() { return use<GrowthPlanModel>(); }

}  // namespace

void ActivityGrowthPlanLayer::init() {
    ActivityViewBase::init();
    model().requestInit();
}

void ActivityGrowthPlanLayer::_initComplete() {
    Node& top = layoutPart(getView(), kTopPanel);
    layoutPart<Label>(top, kDesc1).setText(Util::getLan("GROWTH_PLAN_DESC1"));
    layoutPart<Label>(top, kDesc2).setText(Util::getLan("GROWTH_PLAN_DESC2"));
    layoutPart<Label>(top, kReturnLabel).setText(std::to_string(GrowthPlanModel::RESTITUTION_DIAMOND));
    layoutPart<Label>(top, kPriceLabel).setText(std::to_string(GrowthPlanModel::BUY_DIAMOND));
    auto& recharge = layoutPart<Button>(top, kRechargeButton);
    recharge.setTitle(Util::getLan("GROWTH_PLAN_RECHARGE"));
    recharge.setTouchPriority(getPriority());
    recharge.onClick([] { leaveCentreForTheStore(); });
    auto& buy = layoutPart<Button>(top, kBuyButton);
    buy.setTouchPriority(getPriority());
    buy.onClick([] { onBuyClicked(); });
    getChild<Sprite>("HeroIcon").setFrame("killer_head_l.png");
    getChild<Label>("vipTipLabel").setText(Util::getLan("MALL_VIP_LEVEL_UN_REACHED", GrowthPlanModel::kVip));
    refreshBuyButton();

    _list = TileList<FundLevel>::create(
        layoutPart(getView(), kListArea),
        timedList(
            {.direction = ScrollView::Direction::vertical, .itemWidth = kRowSize.width, .itemHeight = kRowSize.height},
            kSecondsPerRow),
        {.createItemCallback = [this](const FundLevel& row, int) { return TileCell(makeRow(row)); }});
    _list->setTouchPriority(getPriority());
    observe(model(), GrowthPlanModel::inited, [this] {
        // Emptied before setData, because makeRow enters each row here as the list builds it;
        // clearing afterwards could drop rows just made.
        _rows.clear();
        _list->setData(model().getList());
    });
    observe(model(), GrowthPlanModel::buy_status_changed, [this] { refreshBuyButton(); });
    observe(model(), GrowthPlanModel::state_changed, [this](const FundLevel& row) {
        // Rows are built over time, so a change may concern a level that has no node yet; it is
        // then passed over. The handle is tested as well, since an entry can outlast its node.
        const auto found = _rows.find(row.level);
        if (found != _rows.end() && found->second) fillRow(*found->second, row);
    });
}

void ActivityGrowthPlanLayer::_onDestroy() {
    _rows.clear();
    _list.reset();
}

void ActivityGrowthPlanLayer::refreshBuyButton() {
    auto& buy = layoutPart<Button>(layoutPart(getView(), kTopPanel), kBuyButton);
    const bool bought = model().isBought();
    const std::string title = Util::getLan(bought ? "GROWTH_PLAN_BOUGHT" : "GROWTH_PLAN_BUY");
    buy.setTitle(title);
    // A bought fund leaves the button disabled, and the disabled state has a title of its own,
    // which would not follow the change without this line.
    buy.setTitle(title, ButtonState::disabled);
    buy.setEnabled(!bought);
    getChild("vipTipLabel").setVisible(!bought);
}

Ref<Node> ActivityGrowthPlanLayer::makeRow(const FundLevel& row) {
    const Layout layout = loadLayout("ccb/ActivityGrowthPlanItem.ccbi", {}, kRowSize);
    Node& root = *layout.root();
    auto& claim = layoutPart<Button>(layoutPart(root, kStateBox), kClaimButton);
    claim.setTitle(Util::getLan("Desc_Gift15"));
    claim.setTouchPriority(getPriority());
    fillRow(root, row);
    _rows[row.level] = Handle<>(root);
    return layout.root();
}

void ActivityGrowthPlanLayer::fillRow(Node& node, const FundLevel& row) const {
    node.setName(fmt::format("mFundLevel{}", row.level));
    // A level without a table row still gets its place in the list: title and description stay
    // blank, while the diamonds come from the model and are shown regardless.
    const bool configured = ActivityCenterData::getActivityCfg(ActivityType::TYPE_GROWTH_PLAN, row.level) != nullptr;
    if (!configured) lwarn("ActivityGrowthPlanLayer has no table row for level ", row.level);
    const Amount diamonds = GrowthPlanModel::diamondsOf(row.level);
    layoutPart<Label>(node, kTitle).setText(configured ? Util::getLan("GROWTH_PLAN_ITEM_TITLE", row.level) : "");
    layoutPart<Label>(node, kDescription)
        .setText(configured ? Util::getLan("GROWTH_PLAN_ITEM_DESC", row.level, diamonds) : "");
    layoutPart<Label>(layoutPart(layoutPart(node, kDiamondBox), kDiamondIcon), kDiamondCount)
        .setText(std::to_string(diamonds));

    Node& box = layoutPart(node, kStateBox);
    // The status picks one of three: 0 shows the lock, 1 the button, 2 the claimed mark. Status 2
    // thus hides lock and button and puts SIL_GOT into the state label.
    layoutPart(box, kLockMark).setVisible(row.status == 0);
    layoutPart(box, kClaimedMark).setVisible(row.status == 2);
    auto& claim = layoutPart<Button>(box, kClaimButton);
    claim.setVisible(row.status == 1);
    claim.onClick([level = row.level] {
        // Asked at the click and not when the row is filled, so buying the fund opens the rows
        // already on screen without a refill.
        if (model().isBought()) {
            model().requestGetReward(level);
        } else {
            CommonNote(Util::getLan("GROWTH_PLAN_LOCKED"), NoteType::rise);
        }
    });
    const char* state = row.status == 2 ? "SIL_GOT" : row.status == 0 ? "GROWTH_PLAN_UNCOMPLETE" : nullptr;
    layoutPart<Label>(box, kStateLabel).setText(state ? Util::getLan(state) : "");
}

void ActivityGrowthPlanLayer::onBuyClicked() {
    const auto& player = use<PlayerData>();
    const std::string title = Util::getLan("GROWTH_PLAN_BUY_TIP_TITLE");
    // A player short of both the level and the diamonds hears of the level alone, as this returns
    // before the balance is read.
    if (player.getVIPLevel() < GrowthPlanModel::kVip) {
        Alert::show(title, Util::getLan("Error_3707"));
        return;
    }
    if (player.moneyIsEnough(CurrencyTypeConstants::DIAMOND, GrowthPlanModel::BUY_DIAMOND)) {
        // Callbacks pair with buttons by position: the first button sends the purchase, the empty
        // second entry leaves cancel with nothing to do.
        Alert::show(title, Util::getLan("GROWTH_PLAN_BUY_TIP_CONTENT", GrowthPlanModel::BUY_DIAMOND),
                    {.buttons = {"POPUP_ChooseTool_SureToBuy", "BUTTON_CANCEL"},
                     .callbacks = {[] { model().requestBuy(); }, {}}});
        return;
    }
    // Going to the store leaves the centre and the home screen by itself.
    DiamondNeedPopup();
}

void leaveCentreForTheStore() {
    ActivityCenterLayerExit();
    use<HomeRoutes>().afterPopupClosed([] { use<HomeRoutes>().onMainLayerShopClicked(); });
}

}  // namespace velmora
