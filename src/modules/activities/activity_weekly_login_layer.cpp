/*
 * Builds the seven-day login's page: three gift boxes for today, a preview of tomorrow's, and a
 * countdown. The gifts' contents are drawn once, in `_initComplete`, while `initBtnState` runs
 * again whenever the model changes status or is loaded anew. A tap goes through
 * `fetchGiftHandler`, which checks the period and the VIP level, then claims the gift directly or,
 * for the last one, asks the player to pay diamonds. Grades count from 1 throughout, so arrays are
 * read at `grade - 1`.
 */
#include "modules/activities/activity_weekly_login_layer.h"

#include <fmt/core.h>

#include "components/alert.h"
#include "components/shortage_popups.h"
#include "core/layout_parts.h"
#include "core/util.h"
#include "data/player_data.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/countdown.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

// The tags of a gift's box.
constexpr int kTitle = 1, kBadge = 2, kButton = 3, kItems = 6, kFirstItem = 11;
// The tags of an item.
constexpr int kIcon = 1, kCount = 2;
// In the badge.
constexpr int kBadgeText = 1;
constexpr float kIconScale = 0.45f;
// The last gift is the one that is paid for; those before it are claimed without a price.
constexpr int kBoughtGift = WeeklyLoginClaim::kGifts;

WeeklyLoginModel& model() { return use<WeeklyLoginModel>(); }

/// The items of one gift in the box's slots; a slot that the row leaves empty is hidden.
void showItems(const Node& box, const std::vector<PropCount>& items) {
    const Node& row = layoutPart(box, kItems);
    // The number of slots comes from the layout: the loop tries tags 11, 12, 13 and so on, and
    // ends at the first one missing. A gap in the tags would leave the slots after it untouched,
    // and items beyond the last slot are not shown.
    for (int slot = 0; Node* item = findLayoutPart(row, kFirstItem + slot); ++slot) {
        const bool shown = slot < std::ssize(items);
        item->setVisible(shown);
        if (!shown) continue;
        auto& icon = layoutPart<Sprite>(*item, kIcon);
        icon.setFrame(fmt::format("{}_prop_icon.png", items[slot].prop_id));
        icon.setScale(kIconScale);
        layoutPart<Label>(*item, kCount).setText(std::to_string(items[slot].num));
    }
}

// Gives an empty list when the row has fewer gifts than `grade`: with two lists, grade 3 gets
// `kNone`, and `showItems` then hides all its slots. `kNone` is static because the result is
// returned by reference.
const std::vector<PropCount>& giftOf(const GiftConfig& row, int grade) {
    static const std::vector<PropCount> kNone;
    return grade <= std::ssize(row.gifts) ? row.gifts[grade - 1] : kNone;
}

}  // namespace

void ActivityWeeklyLoginLayer::_initComplete() {
    setLang("mDesc1", "WEEKLY_LOGIN_DESC1");
    setLang("mDesc2", "WEEKLY_LOGIN_DESC2");
    setLang("mDesc3", "WEEKLY_LOGIN_DESC3");
    setLang("mTimeCaption", "LIMIT_GRADE_TIME");
    showEverySecond(*this, getChild<Label>("timeLabel"), [this] { showTimeLeft(); });

    // Null once the activity is over, which hides the three boxes and tomorrow's panel below.
    const GiftConfig* today = model().isOver() ? nullptr : model().getTodayProps();
    for (int grade = 1; grade <= WeeklyLoginClaim::kGifts; ++grade) {
        Node& box = getChild(fmt::format("mToday{}", grade));
        layoutPart<Label>(box, kTitle).setText(Util::getLan(fmt::format("WEEKLY_LOGIN_TITLE{}", grade)));
        auto& button = layoutPart<Button>(box, kButton);
        button.setTouchPriority(getPriority());
        button.onClick([this, grade] { fetchGiftHandler(grade); });
        // The buttons are stored even when there is nothing to show today, because `initBtnState`
        // dereferences each entry without a test.
        btns[grade - 1] = &button;
    }
    // Past the last day there is nothing to show or take.
    for (int grade = 1; grade <= WeeklyLoginClaim::kGifts; ++grade) {
        getChild(fmt::format("mToday{}", grade)).setVisible(today != nullptr);
    }
    if (today) showToday(*today);
    showTomorrow(today ? model().getTomorrowProps() : nullptr);
    // Must come after the loop that fills `btns`.
    initBtnState();

    observe(model(), WeeklyLoginModel::status_changed, [this] { initBtnState(); });
    observe(model(), WeeklyLoginModel::inited, [this] { initBtnState(); });
    observe(model(), WeeklyLoginModel::fetch_success,
            [] { CommonNote(Util::getLan("CHARGE_FEEDBACK_FETCH_SUCCESS"), NoteType::rise); });
}

void ActivityWeeklyLoginLayer::showTimeLeft() { setText("timeLabel", timeLeftUntil(model().getEndTime())); }

void ActivityWeeklyLoginLayer::showToday(const GiftConfig& row) {
    for (int grade = 1; grade <= WeeklyLoginClaim::kGifts; ++grade) {
        const Node& box = getChild(fmt::format("mToday{}", grade));
        Node& badge = layoutPart(box, kBadge);
        layoutPart<Label>(badge, kBadgeText).setText(Util::getLan("WEEKLY_LOGIN_TODAY_REWARD"));
        showItems(box, giftOf(row, grade));
    }
    setText("mGiftPrice", std::to_string(model().getPrice()));
    setLang("mVipTip", "WEEKLY_LOGIN_VIP_TIP");
}

// A null row hides the panel and leaves its contents as they are.
void ActivityWeeklyLoginLayer::showTomorrow(const GiftConfig* row) {
    getChild("mTomorrowPanel").setVisible(row != nullptr);
    if (!row) return;
    setLang("mTomorrowTitle", "WEEKLY_LOGIN_TOMORROW_TITLE");
    for (int grade = 1; grade <= WeeklyLoginClaim::kGifts; ++grade) {
        showItems(getChild(fmt::format("mTomorrow{}", grade)), giftOf(*row, grade));
    }
}

void ActivityWeeklyLoginLayer::initBtnState() {
    for (int grade = 1; grade <= WeeklyLoginClaim::kGifts; ++grade) {
        Button& button = *btns[grade - 1];
        // A fetch status of 0 means that the gift is still to be taken; any other value closes the
        // button, as does the end of the activity.
        const bool open = !model().isOver() && model().getFetchStatus(grade) == 0;
        const bool bought = grade == kBoughtGift;
        // Four texts from two questions: an open gift reads `BUTTON_BUY` if it is the paid one and
        // `Desc_Gift15` if not; a closed one reads `GROWTH_PLAN_BOUGHT` or `SIL_GOT`.
        const char* key = open ? (bought ? "BUTTON_BUY" : "Desc_Gift15") : (bought ? "GROWTH_PLAN_BOUGHT" : "SIL_GOT");
        button.setTitle(Util::getLan(key));
        button.setTitle(Util::getLan(key), ButtonState::disabled);
        button.setEnabled(open);
    }
}

void ActivityWeeklyLoginLayer::fetchGiftHandler(int grade) {
    // Asked again at the tap, because the clock alone does not refresh the buttons: one enabled
    // before the end stays so until the model signals.
    if (model().isOver()) return;
    const int vip = use<PlayerData>().getVIPLevel();
    // The needed level is listed per gift, and `at` throws for a grade outside the list.
    const int needed = WeeklyLoginClaim::kVip.at(grade - 1);
    if (vip < needed) {
        CommonNote(Util::getLan("WEEKLY_LOGIN_VIP_NOT_ENOUGH", needed), NoteType::rise);
        return;
    }
    if (grade != kBoughtGift) {
        model().fetchGift(grade);
        return;
    }
    const Amount price = model().getPrice();
    // The balance is tested before the question, so a player who cannot pay sees the shortage
    // popup and not the confirmation.
    if (!use<PlayerData>().moneyIsEnough(CurrencyTypeConstants::DIAMOND, price)) return DiamondNeedPopup();
    Alert::show(Util::getLan("BUTTON_BUY"), Util::getLan("WEEKLY_BUY_PROP_TIP", price),
                {.buttons = {"BUTTON_CANCEL", "POPUP_ChooseTool_SureToBuy"},
                 .callbacks = {{}, [] { model().fetchGift(kBoughtGift); }}});
}

}  // namespace velmora
