/*
 * Fills the turntable's coin tab and opens the coin record over it. The page subscribes to the
 * model first, then writes its texts and wires its buttons. Clicks send requests to the model, and
 * the results return as signals: a new coin count rewrites one label, a taken daily gift disables
 * its button, and a log opens the record's board. While that board is up, a guard node in the
 * popup's view keeps touches from the controls below.
 */
#include "modules/activities/quor_ombrel_coin_page.h"

#include "components/boards.h"
#include "core/colors.h"
#include "core/routes/home.h"
#include "core/time_format.h"
#include "data/activities/quor_ombrel_model.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr float kCaptionGap = 6;
constexpr float kRecordGap = 12;
constexpr float kRecordTextSize = 26;
constexpr float kRecordHeadingSize = 29;
constexpr float kRecordWidth = 760;

// The blocks of the page, and their children, by tag.
constexpr int kCountsBlock = 1;
constexpr int kPayCaption = 1;
constexpr int kPayValue = 2;
constexpr int kCoinCaption = 3;
constexpr int kCoinValue = 4;
constexpr int kCoinsText = 5;
constexpr int kRecordButton = 6;
constexpr int kWaysBlock = 2;
constexpr int kDailyText = 1;
constexpr int kDailyCoins = 3;
constexpr int kClaimButton = 4;
constexpr int kRechargeText = 5;
constexpr int kRechargeHidden = 7;
constexpr int kRechargeButton = 8;
constexpr int kPeriod = 9;
constexpr int kRule1 = 10;
constexpr int kRule2 = 11;

QuorOmbrelModel& model() { return use<QuorOmbrelModel>(); }

void openStore() { use<HomeRoutes>().onMainLayerShopClicked(); }

}  // namespace

// A recharge line gets the amount and a tenth of it: an entry with num 60 passes 60 and 6. A
// bought entry passes num alone, and the daily one just its time.
std::string coinRecordLine(const TurntableLogEntry& entry) {
    const std::string time = TimeFormatUtil::formatC(entry.time);
    switch (entry.type) {
        case TurntableLogEntry::kDaily: return Util::getLan("EVENT_24_RECORD3", time);
        case TurntableLogEntry::kRecharge: return Util::getLan("EVENT_24_RECORD1", time, entry.num, entry.num / 10);
        case TurntableLogEntry::kBought: return Util::getLan("EVENT_24_RECORD2", time, entry.num);
        default: return {};
    }
}

void ActivityQuorOmbrelPage1::_initUI() {
    observe(model(), QuorOmbrelModel::coin_count_changed, [this] { setCoinLabel(); });
    // Disabling is enough to show the gift as taken, since initCtrlEvent has given the button a
    // title of its own for the disabled state.
    observe(model(), QuorOmbrelModel::getButton1_changed, [this] { claimButton().setEnabled(false); });
    // This signal answers the getLog call of the record button, so the board opens when the log
    // arrives and not at the click.
    observe(model(), QuorOmbrelModel::turntable_getlog,
            [this](const std::vector<TurntableLogEntry>& log) { showPlunderRules(log); });
    initDesc();
    initCtrlEvent();
}

Node& ActivityQuorOmbrelPage1::block(int tag) const { return layoutPart(getView(), tag); }

Button& ActivityQuorOmbrelPage1::claimButton() const { return layoutPart<Button>(block(kWaysBlock), kClaimButton); }

void ActivityQuorOmbrelPage1::initDesc() {
    Node& counts = block(kCountsBlock);
    // Read once: a recharge while the popup is open shows at its next opening.
    captioned(counts, kCaptionGap, kPayCaption, "EVENT_24_DESC5", kPayValue, std::to_string(model().getPayCount()))
        .setName("mPayLabel");
    captioned(counts, kCaptionGap, kCoinCaption, "EVENT_24_DESC6", kCoinValue, std::to_string(model().getCoinCount()))
        .setName("mCoinLabel");
    layoutPart<Label>(counts, kCoinsText).setText(Util::getLan("EVENT_24_DESC7"));

    Node& ways = block(kWaysBlock);
    layoutPart<Label>(ways, kDailyText).setText(Util::getLan("EVENT_24_DESC3"));
    // The number of daily coins is written here as a fixed text, unlike the counts above, which
    // are read from the model.
    layoutPart<Label>(ways, kDailyCoins).setText("3");
    layoutPart<Label>(ways, kRechargeText).setText(Util::getLan("FIRST_CHARGE_DESC1"));
    layoutPart(ways, kRechargeHidden).setVisible(false);
    auto& period = layoutPart<Label>(ways, kPeriod);
    period.setName("mCoinPagePeriod");
    period.setText(TimeFormatUtil::formatYMD(model().getStartTime()) + "-" +
                   TimeFormatUtil::formatYMD(model().getEndTime()));
    layoutPart<Label>(ways, kRule1).setText(Util::getLan("EVENT_24_DESC1"));
    layoutPart<Label>(ways, kRule2).setText(Util::getLan("EVENT_24_DESC2"));
}

void ActivityQuorOmbrelPage1::setCoinLabel() {
    layoutPart<Label>(block(kCountsBlock), kCoinValue).setText(std::to_string(model().getCoinCount()));
}

void ActivityQuorOmbrelPage1::initCtrlEvent() {
    // The popup hands its pages the priority at which its panel swallows touches. One less puts
    // the buttons before the panel, which would otherwise take their touches.
    const int buttons = getPriority() - 1;
    auto& record = layoutPart<Button>(block(kCountsBlock), kRecordButton);
    record.setName("mCoinRecord");
    record.setTitle(Util::getLan("EVENT_24_DESC8"));
    record.setTouchPriority(buttons);
    record.onClick([] { model().getLog(); });

    // Read once while the page is built; it decides on both the claim and the recharge button
    // below.
    const bool over = model().checkActivityExpire();
    Button& claim = claimButton();
    claim.setName("mDailyCoins");
    claim.setTitle(Util::getLan("Desc_Gift15"), ButtonState::normal);
    claim.setTitle(Util::getLan("SIL_GOT"), ButtonState::disabled);
    claim.setTouchPriority(buttons);
    const std::optional<TurntableDaily> daily = model().getDailyData();
    // Missing daily data counts as nothing to claim. The click handler is attached just when the
    // gift is open, so a disabled button has none.
    if (daily && daily->can_get == 1 && !over) {
        claim.onClick([] { model().getDailyget(); });
    } else {
        claim.setEnabled(false);
    }

    auto& recharge = layoutPart<Button>(block(kWaysBlock), kRechargeButton);
    recharge.setName("mTurntableRecharge");
    recharge.setTitle(Util::getLan("GROWTH_PLAN_RECHARGE"), ButtonState::normal);
    recharge.setTitle(Util::getLan("GROWTH_PLAN_RECHARGE"), ButtonState::disabled);
    recharge.setTouchPriority(buttons);
    recharge.setEnabled(!over);
    // Captures nothing, because the first call closes the popup this button belongs to; the store
    // is then opened without touching the page.
    recharge.onClick([] {
        ActivityQuorOmbrelLayerExit();
        openStore();
    });
}

// Builds the record as a column inside a scroll view and hands it to a big popup. An empty log
// still opens a board, with the heading alone.
void ActivityQuorOmbrelPage1::showPlunderRules(const std::vector<TurntableLogEntry>& log) {
    const auto view = makeNode<ScrollView>(kBigPopupListSize);
    view->setName("mRecordList");
    auto& column = view->container().add<Stack>(Stack::kColumn, Point{0, kRecordGap});
    column.setSize({kBigPopupListSize.width, 0});
    // The newest entry, which the record lists last, stands at the top under the heading.
    Label& heading = column.addChild(makeThemed<Label>("label", "heading"));
    heading.setFontSize(kRecordHeadingSize);
    heading.setName("mRecordHeading");
    heading.setColor(COLOR_CYAN);
    heading.setText(Util::getLan("EVENT_24_DESC8"));
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        const std::string line = coinRecordLine(*entry);
        // An entry of an unknown kind gives an empty line and is left out, so it makes no blank
        // row.
        if (line.empty()) continue;
        Label& row = column.addChild(makeThemed<Label>("label", "body"));
        row.setFontSize(kRecordTextSize);
        row.setAlignment(HAlign::left);
        row.setSize({kRecordWidth, 0});
        row.setText(line);
    }
    // The column starts with height 0, so it must be arranged before its height is used to fit the
    // content and to decide on scrolling.
    column.arrangeNow();
    view->fitContent(column);
    view->scrollToTop();
    // Dragging is allowed just when the entries are taller than the view; a short record stays
    // still.
    view->setTouchEnabled(column.size().height > view->size().height);
    // Ten steps before the page's priority, while the guard sits at one step, so the record can be
    // scrolled before the guard takes the touch.
    view->setTouchPriority(getPriority() - 10);
    // The guard hangs in the popup's view, not in the board, so it has to be removed separately.
    // The release callback holds it by a handle and checks that first, so it can run after the
    // guard has already gone.
    Node& guard = holder()->getView().add<Node>();
    const auto release = [guard = Handle<>(guard)] {
        if (guard) guard->removeFromParent();
    };
    // If no board opens, the guard is taken away at once and gets no touch handler.
    if (!CreateBigPopup(Util::getLan("EVENT_24_DESC8"), view, release)) return release();
    holdTouches(guard, view);
}

void ActivityQuorOmbrelPage1::holdTouches(Node& guard, const Ref<Node>& board) const {
    // The board swallows touches later than the popup's own controls, which would still take them; the guard does so
    // before them, while the board is there.
    guard.setName("mCoinRecordGuard");
    guard.setAnchor({0, 0});
    guard.setPosition(0, 0);
    // With its anchor and position at the origin, the guard covers the popup's whole view, the
    // tabs and the other pages included.
    guard.setSize(holder()->getView().size());
    // The board is held by a handle, which doesn't keep it alive. Each touch asks again whether
    // the board exists, so the guard lets touches through once it is gone.
    guard.setTouchHandler({.priority = getPriority() - 1,
                           .accepts = [board = Handle<>(*board)](const Touch&) { return static_cast<bool>(board); }});
}

}  // namespace velmora
