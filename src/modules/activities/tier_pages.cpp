/*
 * Runs five reward pages on one class, each set apart by a TierPageKind that gives its texts,
 * portrait, refill rule and model. _initComplete builds the view, fills the list from the model
 * and then observes it. The list carries positions, not tiers: a row being made looks up _tiers by
 * its position and is remembered in _rows, so that a status change can rewrite the rows already
 * made. A claim goes to the model, and its outcome comes back through the observed events.
 */
#include "modules/activities/tier_pages.h"

#include "core/node_util.h"
#include "core/toast.h"
#include "data/activities/tier_models.h"
#include "data/pve_data.h"
#include "host/scene/button.h"
#include "host/scene/sprite.h"
#include "modules/activities/activity_center_layer.h"
#include "modules/activities/countdown.h"
#include "modules/activities/tagged.h"

namespace velmora {

namespace {

constexpr std::string_view kTierLayout = "ccb/ActivityChargeFeedbackLayer.ccbi";
constexpr float kRowWidth = 550;
constexpr float kRowHeight = 165;
constexpr double kRowInterval = 0.1;
// Slots take the tags 2 to 5 from kFirstSlotTag on; a fifth would land on 6, which is kClaimedTag.
constexpr int kRewardSlots = 4;
// An item's icon, laid out at this side and shown at 0.7 of it.
constexpr float kIconSize = 120;
constexpr float kIconScale = 0.7F;

// Values repeat between the groups, as with 1 for the description, the claim button and the icon;
// each is looked up under a different parent: the view, a row or a slot.
enum Tag {
    kDescTag = 1,
    kListTag = 2,
    kTimeCaptionTag = 3,
    kTimeTag = 4,
    // Of a row.
    kTitleTag = 0,
    kClaimTag = 1,
    kFirstSlotTag = 2,
    kClaimedTag = 6,
    kNotReachedTag = 7,
    kStateTag = 8,
    // Of a reward slot.
    kIconTag = 1,
    kCountTag = 2,
};

// Stored in a kind as a function, so the model is fetched when a page asks for it and not while
// the constants below are set up.
template <class Model>
RewardTierModel& modelOf() {
    return use<Model>();
}

// A pass without a stage in the tables gives an empty name, so the title still forms, with a blank
// in it.
std::string stageName(Id pass) {
    const PassConfig* stage = PveData::getPveByCfgId(pass);
    return stage ? Util::getLan(stage->name) : std::string();
}

// The title is a function because it reads the running total at each call; a row filled again
// shows the new sum.
const TierPageKind kChargeFeedback{kTierLayout, "CHARGE_FEEDBACK_DESC",
                                   [](const TierItem& tier) {
                                       return Util::getLan("CHARGE_FEEDBACK_TITLE", tier.key,
                                                           use<ChargeFeedbackModel>().getTotalCharge(), tier.key);
                                   },
                                   // Its order never changes, so a row keeps its tier.
                                   "killer", true, modelOf<ChargeFeedbackModel>};

// refillsInPlace is false here, so a status change goes through setStatusList and makes the rows
// anew, in whatever order the tiers then have.
const TierPageKind kTotalCharge{kTierLayout,
                                "activity_28_desc1",
                                [](const TierItem& tier) {
                                    return Util::getLan("activity_28_desc2", tier.key,
                                                        use<TotalChargeModel>().getTotalCharge(), tier.key);
                                },
                                "ninja",
                                false,
                                modelOf<TotalChargeModel>};

const TierPageKind kTotalConsumption{kTierLayout,
                                     "TOTAL_CONSUMPTION_DESC",
                                     [](const TierItem& tier) {
                                         return Util::getLan("TOTAL_CONSUMPTION_TITLE", tier.key,
                                                             use<TotalConsumptionModel>().getTotalConsumption(),
                                                             tier.key);
                                     },
                                     "killer",
                                     false,
                                     modelOf<TotalConsumptionModel>};

const TierPageKind kLimitGrade{kTierLayout,
                               "LIMIT_GRADE_DESC",
                               [](const TierItem& tier) { return Util::getLan("LIMIT_GRADE_TITLE", tier.key); },
                               "killer",
                               true,
                               modelOf<LimitGradeModel>};

// The key of these tiers is the id of a pass, so the title shows the stage's name in place of the
// number.
const TierPageKind kTimedTurning{
    kTierLayout,
    "TIMED_TURNING_DESC",
    [](const TierItem& tier) { return Util::getLan("TIMED_TURNING_TITLE", stageName(tier.key)); },
    "killer",
    true,
    modelOf<TimedTurningModel>};

}  // namespace

ActivityChargeFeedbackLayer::ActivityChargeFeedbackLayer() : ActivityChargeFeedbackLayer(kChargeFeedback) {}

ActivityChargeFeedbackLayer::ActivityChargeFeedbackLayer(const TierPageKind& kind)
    : ActivityViewBase(std::string(kind.layout)), _kind(kind) {}

ActivityTotalChargeLayer::ActivityTotalChargeLayer() : ActivityChargeFeedbackLayer(kTotalCharge) {}
ActivityTotalConsumptionLayer::ActivityTotalConsumptionLayer() : ActivityChargeFeedbackLayer(kTotalConsumption) {}
ActivityLimitGradeLayer::ActivityLimitGradeLayer() : ActivityChargeFeedbackLayer(kLimitGrade) {}
ActivityTimedTurningLayer::ActivityTimedTurningLayer() : ActivityChargeFeedbackLayer(kTimedTurning) {}

RewardTierModel& ActivityChargeFeedbackLayer::model() const { return _kind.model(); }

void ActivityChargeFeedbackLayer::_initComplete() {
    Node& view = getView();
    layoutPart<Label>(view, kDescTag).setText(Util::getLan(_kind.descKey));
    auto& caption = layoutPart<Label>(view, kTimeCaptionTag);
    caption.setText(Util::getLan("LIMIT_GRADE_TIME"));
    startCountDownTimer();
    LayoutUtil::hLayout(caption, layoutPart(view, kTimeTag), 5);
    getChild<Sprite>("HeroIcon").setFrame(std::string(_kind.portrait) + "_head_l.png");

    _list = TileList<int>::create(
        layoutPart(view, kListTag),
        timedList({.direction = ScrollView::Direction::vertical, .itemWidth = kRowWidth, .itemHeight = kRowHeight},
                  kRowInterval),
        {.createItemCallback =
             [this](const int& position, int) {
                 const Layout row = loadLayout("ccb/ActivityChargeFeedbackItem.ccbi");
                 // Kept so that statusChanged can reach the row; removeItemCallback drops it under
                 // index - 1, as its index 1 stands for position 0.
                 _rows[position] = *row.root();
                 // Made from the page's list as it is now, which a claim may have re-sorted
                 // since the list was set.
                 initItem(*row.root(), _tiers[position]);
                 return TileCell(row.root());
             },
         .removeItemCallback = [this](Node&, int index) { _rows.erase(index - 1); }});
    setStatusList(model().getList());

    RewardTierModel& tiers = model();
    observe(tiers, RewardTierModel::status_changed, [this](const std::vector<TierItem>& list) { statusChanged(list); });
    observe(tiers, RewardTierModel::inited, [this](const std::vector<TierItem>& list) { setStatusList(list); });
    observe(tiers, RewardTierModel::fetch_success, [this](const RewardList& rewards) { fetchSuccess(rewards); });
}

void ActivityChargeFeedbackLayer::_onDestroy() {
    if (_list) _list->stop();
}

// For three tiers the list gets 0, 1 and 2. _tiers is replaced and _rows emptied before setData,
// because the list's callback reads the one and writes the other as rows are made.
void ActivityChargeFeedbackLayer::setStatusList(const std::vector<TierItem>& list) {
    if (!_list) return;
    _tiers = list;
    _rows.clear();
    std::vector<int> positions(list.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    _list->setData(std::move(positions));
    _list->setTouchPriority(getPriority());
}

// Called for new rows and again for rows in place, so each part is set both ways: slots are first
// hidden, then shown for the rewards the tier has.
void ActivityChargeFeedbackLayer::initItem(Node& row, const TierItem& tier) const {
    for (int slot = 0; slot < kRewardSlots; ++slot) layoutPart(row, kFirstSlotTag + slot).setVisible(false);
    // A tier has four slots; of more rewards the first ones show.
    for (std::size_t k = 0; k < tier.props.size() && k < kRewardSlots; ++k) {
        Node& slot = layoutPart(row, kFirstSlotTag + static_cast<int>(k));
        slot.setVisible(true);
        auto& icon = layoutPart<Sprite>(slot, kIconTag);
        icon.setFrame(std::to_string(tier.props[k].prop_id) + "_prop_icon.png");
        icon.setSize({kIconSize, kIconSize});
        icon.setScale(kIconScale);
        layoutPart<Label>(slot, kCountTag).setText(std::to_string(tier.props[k].num));
    }
    layoutPart<Label>(row, kTitleTag).setText(_kind.title(tier));

    auto& claim = layoutPart<Button>(row, kClaimTag);
    // The click keeps a copy of the key, as the tier is a reference into _tiers, which a later
    // status list replaces.
    claim.onClick([this, key = tier.key] { fetchGiftHandler(key); });
    claim.setTouchPriority(getPriority());
    claim.setTitle(Util::getLan("GET_GIFT"));
    // Status 1 can be claimed and shows the button without the state label; 2 is claimed; other
    // values count as not reached, and both of these show the label.
    claim.setVisible(tier.status == 1);
    claim.setEnabled(tier.status == 1);
    layoutPart(row, kClaimedTag).setVisible(tier.status == 2);
    layoutPart(row, kNotReachedTag).setVisible(tier.status != 1 && tier.status != 2);
    auto& state = layoutPart<Label>(row, kStateTag);
    state.setVisible(tier.status != 1);
    state.setText(Util::getLan(tier.status == 2 ? "SIL_GOT" : "CHARGE_FEEDBACK_CANNOT_FETCH"));
}

// The end time is read from the model on each call, so a changed end shows at the next update.
void ActivityChargeFeedbackLayer::startCountDownTimer() {
    showEverySecond(*this, layoutPart<Label>(getView(), kTimeTag),
                    [this] { layoutPart<Label>(getView(), kTimeTag).setText(timeLeftUntil(model().getEndTime())); });
}

void ActivityChargeFeedbackLayer::fetchGiftHandler(Amount key) const { model().fetchGift(key); }

void ActivityChargeFeedbackLayer::statusChanged(const std::vector<TierItem>& list) {
    // Refilling in place needs as many tiers as before: with 5 positions and a list of 6, the
    // sixth would get no row, so the whole list is set again.
    if (!_kind.refillsInPlace || list.size() != _tiers.size()) return setStatusList(list);
    // The rows keep their places and the scroll stays; rows still to be made read the new list.
    _tiers = list;
    for (const auto& [position, row] : _rows) {
        if (row) initItem(*row, _tiers[position]);
    }
}

// The rewards themselves are not read here; the rows change through statusChanged or
// setStatusList.
void ActivityChargeFeedbackLayer::fetchSuccess(const RewardList&) const {
    CommonNote(Util::getLan("Desc_RewardSuccess"), NoteType::rise);
}

}  // namespace velmora
