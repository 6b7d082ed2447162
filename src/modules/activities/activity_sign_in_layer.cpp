/*
 * Shows the sign-in rewards as a list with day rows and a bonus row. shownFor turns a row's
 * status, the weekday and the sign-in count into one of three states, and fillRow draws that
 * state. `inited` hands the list new data, while `status_changed` goes through refillRows, which
 * redraws the built rows where they stand. A click on a row's button sends its id to the model,
 * and the row changes when the model reports back.
 */
#include "modules/activities/activity_sign_in_layer.h"

#include <fmt/core.h>

#include "core/util.h"
#include "host/layout/layout.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

// The tags of the tier row.
constexpr int kTitle = 0, kButton = 1, kClaimedMark = 6, kUnavailableMark = 7, kStateLabel = 8;
constexpr int kIcon = 1, kCount = 2;
/// The row's one reward shows in its third slot; the others stay hidden.
constexpr int kRewardSlot = 3;
// The first entry matters: makeRow puts the reward slot where that one stood.
constexpr std::array kOtherSlots{2, 4, 5};
// The page's own tags.
constexpr int kDescription = 1, kListArea = 2;

constexpr Size kRowSize{550, 165};
constexpr double kSecondsPerRow = 0.1;
constexpr float kIconScale = 0.7f;

SignInModel& model() { return use<SignInModel>(); }

/// Which of the row's three ends shows: the button, or a mark with its text.
enum class RowState { claimable, claimed, unavailable };

// `text` is a view and owns nothing, so it must point to a string that lasts, such as the literals
// in shownFor. It is empty when the button shows.
struct Shown {
    RowState state;
    std::string_view text;
};

Shown shownFor(const SignInRow& row) {
    if (row.id == SignInModel::kBonusRow) {
        // The count decides before the status: with too few sign-ins the bonus is unavailable
        // whatever its status says.
        if (model().getSignInCount() < SignInModel::kDaysForTheBonus) {
            return {RowState::unavailable, "CHARGE_FEEDBACK_CANNOT_FETCH"};
        }
        return row.status == 0 ? Shown{RowState::claimable, {}} : Shown{RowState::claimed, "SIL_GOT"};
    }
    // Tested before the weekday, so that a day already claimed does not turn into a missed one
    // later in the week.
    if (row.status != 0) return {RowState::claimed, "SIL_GOT"};
    if (row.id == model().getWeekday()) return {RowState::claimable, {}};
    // With weekday 3, an unclaimed row 3 gets the button, row 2 reads as missed and row 4 as not
    // yet due.
    return {RowState::unavailable, row.id < model().getWeekday() ? "SIL_MISS" : "Desc_TaskTimeNotUp"};
}

}  // namespace

void ActivitySignInLayer::_initComplete() {
    layoutPart<Label>(getView(), kDescription).setText(Util::getLan("SIGNIN_DESC"));
    getChild<Sprite>("HeroIcon").setFrame("killer_head_l.png");
    Node& area = layoutPart(getView(), kListArea);
    _list = TileList<SignInRow>::create(
        area,
        timedList(
            {.direction = ScrollView::Direction::vertical, .itemWidth = kRowSize.width, .itemHeight = kRowSize.height},
            kSecondsPerRow),
        {.createItemCallback = [this](const SignInRow&, int index) { return TileCell(makeRow(index)); }});
    _list->setData(model().getList());
    _list->setTouchPriority(getPriority());
    observe(model(), SignInModel::status_changed, [this] { refillRows(); });
    observe(model(), SignInModel::inited, [this](const SignInModel::List& rows) { _list->setData(rows); });
    observe(model(), SignInModel::fetch_success,
            [] { CommonNote(Util::getLan("CHARGE_FEEDBACK_FETCH_SUCCESS"), NoteType::rise); });
}

Ref<Node> ActivitySignInLayer::makeRow(int index) {
    const Layout row = loadLayout("ccb/ActivityChargeFeedbackItem.ccbi", {}, kRowSize);
    Node& root = *row.root();
    // The one reward takes the place of the first.
    layoutPart(root, kRewardSlot).setPosition(layoutPart(root, kOtherSlots.front()).position());
    for (const int slot : kOtherSlots) layoutPart(root, slot).setVisible(false);
    auto& button = layoutPart<Button>(root, kButton);
    button.setTitle(Util::getLan("GET_GIFT"));
    button.setTitle(Util::getLan("GET_GIFT"), ButtonState::disabled);
    button.setTouchPriority(getPriority());
    const auto& rows = model().getList();
    // The list counts its items from 1 and the model's rows start at 0, so item 1 shows rows[0].
    // An index outside the rows leaves the item unfilled.
    if (index >= 1 && index <= std::ssize(rows)) fillRow(root, rows[index - 1]);
    return row.root();
}

void ActivitySignInLayer::fillRow(Node& row, const SignInRow& data) const {
    row.setName(data.id == SignInModel::kBonusRow ? "mSignInBonus" : fmt::format("mSignInDay{}", data.id));
    Node& reward = layoutPart(row, kRewardSlot);
    reward.setVisible(true);
    auto& icon = layoutPart<Sprite>(reward, kIcon);
    icon.setFrame(fmt::format("{}_prop_icon.png", data.prop_id));
    icon.setScale(kIconScale);
    layoutPart<Label>(reward, kCount).setText(std::to_string(data.amount));
    layoutPart<Label>(row, kTitle).setText(titleOf(data));

    const Shown shown = shownFor(data);
    auto& button = layoutPart<Button>(row, kButton);
    button.setVisible(shown.state == RowState::claimable);
    button.onClick([id = data.id] { model().fetchGift(id); });
    layoutPart(row, kClaimedMark).setVisible(shown.state == RowState::claimed);
    auto& unavailable = layoutPart<Sprite>(row, kUnavailableMark);
    unavailable.setVisible(shown.state == RowState::unavailable);
    // A missed day is gone for good, which a lock would not say.
    unavailable.setFrame(shown.text == "SIL_MISS" ? "cross.png" : "lock.png");
    auto& state = layoutPart<Label>(row, kStateLabel);
    state.setVisible(shown.state != RowState::claimable);
    // Claimable rows carry an empty text, which is not looked up as a key.
    state.setText(shown.text.empty() ? "" : Util::getLan(shown.text));
}

std::string ActivitySignInLayer::titleOf(const SignInRow& data) const {
    if (data.id == SignInModel::kBonusRow) {
        // Progress and goal are part of the bonus title, so it has to be written anew when the
        // count changes; each fillRow does so.
        return Util::getLan("SIGNIN_TOTAL_TITLE", model().getSignInCount(), SignInModel::kDaysForTheBonus);
    }
    const std::string day = Util::getLan(fmt::format("SIGNIN_EVERYDAY_WEEKDAY{}", data.id));
    return Util::getLan("SIGNIN_EVERYDAY_TITLE", day, data.double_);
}

void ActivitySignInLayer::refillRows() {
    const auto& rows = model().getList();
    for (int index = 1; index <= std::ssize(rows); ++index) {
        // Null for an item the timed list has not built yet. Nothing is lost by passing over it,
        // as makeRow reads the model's rows when its turn comes.
        if (Node* row = _list->getItem(index)) fillRow(*row, rows[index - 1]);
    }
}

}  // namespace velmora
