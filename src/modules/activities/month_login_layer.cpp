/*
 * Runs one popup class for two sets of day gifts, told apart by the tables kMonthLogin and
 * kEverydayCharge. Entering hides the home screen's main layer and opens the popup with one table,
 * from which the fixed texts and the portrait are filled. The rows come from the table's model:
 * its signals, and a timer after the pop-in, hand a whole list to fillList, which builds the list
 * anew. A claim button sends its row to the model, and the outcome comes back through those same
 * signals. Closing resets the model and shows the main layer again.
 */
#include "modules/activities/month_login_layer.h"

#include <fmt/format.h>

#include "core/node_effects.h"
#include "core/routes/home.h"
#include "data/activities/everyday_charge_model.h"
#include "data/activities/month_login_model.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/reward_strip.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

constexpr Size kRow{427, 160};
constexpr double kRowSeconds = 0.1;
constexpr double kRewardSeconds = 0.05;
constexpr float kLineGap = 3;

// The children of the panel, and of a row, by tag.
constexpr int kListTag = 1;
constexpr int kWordTag = 2;
constexpr int kTitleTag = 3;
constexpr int kDescriptionTag = 4;
/// The text on the word's ribbon.
constexpr int kWordTextTag = 1;
constexpr int kRowTitleTag = 1;
constexpr int kRowButtonTag = 2;
constexpr int kRowRewardsTag = 3;

void ShowMainLayer(bool visible) { use<HomeRoutes>().ShowMainLayer(visible); }

// Labels 1 to 6 take the texts of their own number, but 7 and 8 take DESC8 and DESC9: DESC7 is
// skipped here because the ribbon uses it, as the word in kMonthLogin.
void describeMonthLogin(Node& description) {
    for (int label = 1; label <= 6; ++label) {
        layoutPart<Label>(description, label).setText(Util::getLan(fmt::format("MONTH_LOGIN_DESC{}", label)));
    }
    layoutPart<Label>(description, 7).setText(Util::getLan("MONTH_LOGIN_DESC8"));
    layoutPart<Label>(description, 8).setText(Util::getLan("MONTH_LOGIN_DESC9"));
    lineUp(description, kLineGap, {1, 2, 3, 4});
    lineUp(description, kLineGap, {5, 6});
    lineUp(description, kLineGap, {7, 8});
}

DayGiftModel& monthLoginModel() { return use<MonthLoginModel>(); }

// The popup keeps a reference to this table and exitDayGifts compares its address, so it has to
// stay one object that outlives the popup; a copy would count as another kind.
const DayGiftKind kMonthLogin{
    .model = monthLoginModel,
    .title = "ACTIVITY_NAME_1",
    .describe = describeMonthLogin,
    .word = "MONTH_LOGIN_DESC7",
    .portrait = "quaterback_head_l.png",
    .rowTitle = "MONTH_LOGIN_INDEX",
};

// Fills the same layout as the month login with fewer texts: labels 1, 5 and 6 are used, and the
// other five are hidden so that their layout texts don't show.
void describeEverydayCharge(Node& description) {
    layoutPart<Label>(description, 1).setText(Util::getLan("EVERYDAY_CHARGE_DESC1"));
    layoutPart<Label>(description, 5).setText(Util::getLan("EVERYDAY_CHARGE_DESC2"));
    layoutPart<Label>(description, 6).setText(Util::getLan("EVERYDAY_CHARGE_DESC3"));
    for (const int hidden : {2, 3, 4, 7, 8}) layoutPart(description, hidden).setVisible(false);
    lineUp(description, kLineGap, {5, 6});
}

DayGiftModel& everydayChargeModel() { return use<EverydayChargeModel>(); }

const DayGiftKind kEverydayCharge{
    .model = everydayChargeModel,
    .title = "ACTIVITY_NAME_14",
    .describe = describeEverydayCharge,
    .word = "EVERYDAY_CHARGE_DESC4",
    .portrait = "ninja_head_l.png",
    .rowTitle = "EVERYDAY_CHARGE_INDEX",
};

/// Opens the popup of that kind, unless one of day gifts is open already.
void enterDayGifts(const DayGiftKind& kind) {
    // Both kinds share the class, so this check covers both: while the month login is open,
    // entering the everyday charge does nothing and doesn't switch the popup over.
    if (findScreen<ActivityMonthLoginLayer>()) return;
    ShowMainLayer(false);
    openScreen<ActivityMonthLoginLayer>(kind);
}

bool exitDayGifts(const DayGiftKind& kind) {
    // Kinds are compared by address, so leaving one kind doesn't close an open popup of the other.
    if (ActivityMonthLoginLayer* popup = findScreen<ActivityMonthLoginLayer>(); popup && &popup->kind() == &kind) {
        popup->close();
    }
    ShowMainLayer(true);
    return true;
}

}  // namespace

ActivityMonthLoginLayer::ActivityMonthLoginLayer(const DayGiftKind& kind)
    : DrevokUIBase("ActivityMonthLoginLayer", {.ccbiPath = "ccb/ActivityMonthLoginLayer.ccbi",
                                               .presentation = Presentation::panel,
                                               .closeBeside = "mMainLayer",
                                               .priority = MIDLAYER_PRIORITY}),
      _kind(kind) {}

void ActivityMonthLoginLayer::_initUI() {
    Node& panel = getChild("mMainLayer");
    // Lower numbers are served earlier. One step before the popup's own priority, the panel takes
    // its touches before they can count as touches beside it, which close the popup.
    panel.swallowTouches(MIDLAYER_PRIORITY - 1);
    layoutPart<Label>(panel, kTitleTag).setText(Util::getLan(_kind.title));
    _kind.describe(layoutPart(panel, kDescriptionTag));
    layoutPart<Label>(layoutPart(panel, kWordTag), kWordTextTag).setText(Util::getLan(_kind.word));
    getChild<Sprite>("HeroIcon").setFrame(_kind.portrait);
}

void ActivityMonthLoginLayer::_initComplete() {
    DayGiftModel& gifts = model();
    // Both signals carry the full list, so either one replaces the rows instead of patching the
    // one that changed.
    observe(gifts, DayGiftModel::inited, [this](const DayGiftRows& rows) { fillList(rows); });
    observe(gifts, DayGiftModel::status_changed, [this](const DayGiftRows& rows) { fillList(rows); });
    // The model has credited the rewards already.
    observe(gifts, DayGiftModel::fetch_success, [] { CommonNote(Util::getLan("Desc_RewardSuccess")); });
    // Once the pop-in is over, the rows are filled from whatever the model holds by then.
    setTimeout([this] { fillList(model().getList()); }, kPopInMilliseconds);
    // Asked for after the observers are in place, so that an answer can't come before anyone
    // listens.
    gifts.requestInit();
}

void ActivityMonthLoginLayer::_onDestroy() {
    // The rows are made over time by this layer, which may go before its view has popped out.
    if (_list) _list->removeFromParent();
    // The model is reached through use and isn't owned by the popup, so its state has to be
    // dropped by hand; the next opening requests it afresh in _initComplete.
    model().reset();
    ShowMainLayer(true);
}

void ActivityMonthLoginLayer::fillList(const DayGiftRows& rows) {
    // The old list goes first, or the new one would lie over it in the same container. On the
    // first call the handle is empty and there is nothing to remove.
    if (_list) _list->removeFromParent();
    Node& container = layoutPart(getChild("mMainLayer"), kListTag);
    _list = SuperTileList<DayGiftRow>::create(
        container, timedList({.itemWidth = kRow.width, .itemHeight = kRow.height}, kRowSeconds),
        {.createItemCallback = [this](const DayGiftRow&,
                                      int) { return TileCell(loadPart("ccb/ActivityMonthLoginItem.ccbi").root()); },
         .initCallback = [this](Node& cell, const DayGiftRow& row, int position) { initRow(cell, row, position); }});
    _list->setName("mDayList");
    _list->setData(rows);
}

void ActivityMonthLoginLayer::initRow(Node& cell, const DayGiftRow& row, int position) {
    cell.setName(fmt::format("mDay{}", position));
    layoutPart<Label>(cell, kRowTitleTag).setText(Util::getLan(_kind.rowTitle, row.day));

    auto& button = layoutPart<Button>(cell, kRowButtonTag);
    // The model decides from both the position and the row whether the gift can be claimed and
    // what the button says; this layer keeps no claim state of its own.
    const DayGiftButton state = model().buttonOf(position, row);
    button.setEnabled(state.enabled);
    // The title is set just for the state the button is now in. That suffices because a change of
    // status builds new rows.
    button.setTitle(Util::getLan(state.title), state.enabled ? ButtonState::normal : ButtonState::disabled);
    // The row is captured by value: the reference belongs to the caller of initRow, while the
    // click comes later.
    button.onClick([this, row] { model().fetchGift(row); });

    createRewardStrip(layoutPart(cell, kRowRewardsTag), kRewardSeconds, [this] {
        return loadPart("ccb/SingleItem.ccbi");
    }).setData(row.props);
}

void ActivityMonthLoginLayerEnter() { enterDayGifts(kMonthLogin); }

bool ActivityMonthLoginLayerExit() { return exitDayGifts(kMonthLogin); }

void ActivityEverydayChargeLayerEnter() { enterDayGifts(kEverydayCharge); }

bool ActivityEverydayChargeLayerExit() { return exitDayGifts(kEverydayCharge); }

}  // namespace velmora
