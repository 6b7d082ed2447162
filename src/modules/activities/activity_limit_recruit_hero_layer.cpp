/*
 * Lists the recruiting tiers under a countdown, each row with its rewards and its claim state. The
 * page first shows what the model already holds, then init requests fresh data, and `inited` sorts
 * and sets the list again. A claim goes to the model by the tier's `times`; `state_changed` sets
 * the list anew, without sorting on this side.
 */
#include "modules/activities/activity_limit_recruit_hero_layer.h"

#include "core/layout_parts.h"
#include "core/toast.h"
#include "core/util.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/countdown.h"
#include "modules/activities/reward_strip.h"

namespace velmora {
namespace {

constexpr Size kRowSize{550, 170};
constexpr float kRowGap = 5;
constexpr double kSecondsPerRow = 0.1;
constexpr Size kRewardCell{100, 100};
constexpr float kRewardGap = 5;

LimitRecruitHeroModel& model() { return use<LimitRecruitHeroModel>(); }

}  // namespace

void ActivityLimitRecruitHeroLayer::init() {
    ActivityViewBase::init();
    model().requestInit();
}

void ActivityLimitRecruitHeroLayer::_initComplete() {
    getChild<Sprite>("HeroIcon").setFrame("killer_head_l.png");
    setLang("mRecruitDesc", "LIMIT_RECRUIT_HERO_DESC");
    showEverySecond(*this, getChild<Label>("mRecruitTime"), [this] { showTime(); });

    _list = TileList<RecruitTier>::create(
        getChild("mRecruitList"),
        timedList({.direction = ScrollView::Direction::vertical,
                   .itemWidth = kRowSize.width,
                   .itemHeight = kRowSize.height,
                   .vgap = kRowGap},
                  kSecondsPerRow),
        {.createItemCallback = [this](const RecruitTier& tier, int) { return TileCell(makeRow(tier)); }});
    _list->setTouchPriority(getPriority());
    refresh();

    observe(model(), LimitRecruitHeroModel::inited, [this] { refresh(); });
    // Unlike refresh this does not sort, so the page itself moves no row when a tier changes
    // state.
    observe(model(), LimitRecruitHeroModel::state_changed, [this] { _list->setData(model().getList()); });
    observe(model(), LimitRecruitHeroModel::recivedSuccess,
            [] { CommonNote(Util::getLan("Desc_RewardSuccess"), NoteType::rise); });
}

void ActivityLimitRecruitHeroLayer::_onDestroy() {
    // Null when the page goes before _initComplete made the list. The row callback runs through
    // `this`, so it must not fire once the page is gone.
    if (_list) _list->stop();
}

void ActivityLimitRecruitHeroLayer::refresh() {
    showTime();
    model().sortList();
    _list->setData(model().getList());
}

void ActivityLimitRecruitHeroLayer::showTime() const {
    setText("mRecruitTime", Util::getLan("LIMIT_GRADE_TIME") + " " + model().getActivityTime());
}

Ref<Node> ActivityLimitRecruitHeroLayer::makeRow(const RecruitTier& tier) {
    const Layout row = loadPart("ccb/ActivityLimitRecruitHeroItem.ccbi");
    // The tier's goal is passed before and after the total, so a tier of 10 with a total of 4
    // hands over 10, 4, 10.
    layoutPart<Label>(row, "mRecruitTitle")
        .setText(Util::getLan("LIMIT_RECRUIT_ITEM_TITLE", tier.times, model().getTotalCount(), tier.times));

    const GiftConfig* gift = ActivityCenterData::getActivityCfg(ActivityType::TYPE_LIMIT_RECRUIT_HERO, tier.times);
    auto& rewards =
        createRewardStrip(layoutPart(row, "mRecruitRewards"), 0, [this] { return loadPart("ccb/SingleItem.ccbi"); },
                          {.size = kRewardCell, .gap = kRewardGap});
    rewards.setTouchPriority(getPriority());
    // A tier without a table entry gets an empty strip, and the row is still built.
    rewards.setData(gift ? gift->prop : std::vector<PropCount>{});

    auto& claim = layoutPart<Button>(row, "mRecruitClaim");
    claim.setTitle(Util::getLan("Desc_Gift15"));
    claim.setTouchPriority(getPriority());
    claim.setVisible(tier.status == 1);
    // `times` is copied, since a click can come when `tier` is no longer valid.
    claim.onClick([times = tier.times] { model().getReward(times); });
    layoutPart(row, "mRecruitClaimed").setVisible(tier.status == 2);
    layoutPart(row, "mRecruitLocked").setVisible(tier.status == 0);
    auto& state = layoutPart<Label>(row, "mRecruitState");
    // At status 1 the label is hidden, which is why its text need only tell 2 from 0.
    state.setVisible(tier.status != 1);
    state.setText(Util::getLan(tier.status == 2 ? "SIL_GOT" : "GROWTH_PLAN_UNCOMPLETE"));
    return row.root();
}

}  // namespace velmora
