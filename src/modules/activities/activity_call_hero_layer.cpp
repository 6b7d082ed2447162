/*
 * Fills the summon ranking's page from CallHeroModel and follows the model through three
 * observers. _initComplete reads the thresholds once, builds the buttons, labels and bar, and then
 * paints the boxes and the progress. Later a status change repaints both, and a successful fetch
 * opens the reward popup. A tap on a box either lists its goods or asks the model to open it; the
 * tap itself repaints nothing.
 */
#include "modules/activities/activity_call_hero_layer.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "components/alert.h"
#include "components/goods_detail.h"
#include "components/reward_popups.h"
#include "core/node_util.h"
#include "core/routes/home.h"
#include "core/time_format.h"
#include "core/util.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/activity_call_hero_rank_list.h"
#include "modules/activities/activity_center_layer.h"
#include "modules/activities/countdown.h"

namespace velmora {
namespace {

constexpr float kProgressScaleX = 0.56f;
constexpr float kShakeDegrees = 15;
constexpr float kShakeSeconds = 0.1f;
constexpr int kShakeTag = 1;
/// The first box is item 260005, the next two follow it.
constexpr Id kFirstBoxItem = 260005;
constexpr float kRulesFontSize = 16;

CallHeroModel& model() { return use<CallHeroModel>(); }

std::string boxName(int box) { return std::to_string(box); }

}  // namespace

// The callback captures nothing, so it does not depend on the page, which goes away with the
// centre before the recruitment screen opens.
void leaveCentreForRecruitment() {
    ActivityCenterLayerExit();
    use<HomeRoutes>().afterPopupClosed([] { use<HomeRoutes>().main2RaffLayer(); });
}

void ActivityCallHeroLayer::_initComplete() {
    // Comes first because initLabels and refreshProgress both read this copy.
    _thresholds = model().getBoxIndex();
    initButtons();
    initLabels();
    getChild("effectLayer").addChild(loadPart("ccb/xiongmao.ccbi").root());
    // Must run before refreshProgress, which uses _progress without testing it.
    initProgress();
    _rankDot->setVisible(model().fetchBtnHasNotice());
    refreshBoxes();
    refreshProgress();

    observe(model(), CallHeroModel::status_changed, [this] {
        refreshBoxes();
        refreshProgress();
    });
    observe(model(), CallHeroModel::fetch_success,
            [](const RewardList& rewards) { PropRewardNewLayerEntry(rewards, {.priority = COMPOPUP_PRIORITY}); });
    observe(model(), CallHeroModel::rank_fetch_state_changed, [this](int status) {
        if (_rankDot) _rankDot->setVisible(status == 0);
    });
}

void ActivityCallHeroLayer::initButtons() {
    auto& rules = getChild<Button>("descBtn");
    rules.setTitle(Util::getLan("RECRUIT_DISCOUNT_EXPLAIN"));
    rules.onClick([] {
        Alert::show(Util::getLan("ACTIVITY_NAME_21"), Util::getLan("CALLHERO_EXPLAIN"),
                    {.fontSize = kRulesFontSize, .alignment = HAlign::left});
    });
    auto& call = getChild<Button>("callBtn");
    call.setTitle(Util::getLan("CALLHERO"));
    call.onClick([] { leaveCentreForRecruitment(); });
    auto& rank = getChild<Button>("rankBtn");
    rank.setTitle(Util::getLan("JIFENPAIHANG"));
    rank.onClick([] { ActivityCallHeroRankListEntry({}); });
    auto& dot = rank.add<Sprite>("notic.png");
    dot.setPosition(rank.size().width - 8, rank.size().height - 8);
    _rankDot = dot;
    for (Button* button : {&rules, &call, &rank}) button->setTouchPriority(getPriority());
    // Boxes count from 1, as their node names and the model's getCfg and openBox do; arrays are
    // read at box - 1. The handler copies the number, since the loop variable is gone by the time
    // of a tap.
    for (int box = 1; box <= CallHeroModel::kBoxes; ++box) {
        auto& button = getChild<Button>("box" + boxName(box));
        button.setTouchPriority(getPriority());
        button.onClick([this, box] { onBoxClicked(box); });
    }
}

void ActivityCallHeroLayer::initLabels() {
    setText("timeLabel1", fmt::format("{} : {}-{}", Util::getLan("CHARGE_FEEDBACK_DURATION"),
                                      TimeFormatUtil::formatYMD(model().getStartTime()),
                                      TimeFormatUtil::formatYMD(model().getEndTime())));
    setLang("DescLabel", "CALLHERO_DESC");
    setLang("timeLabel2", "LIMIT_GRADE_TIME");
    showEverySecond(*this, getChild<Label>("timeLabel3"), [this] { showTime(); });
    setText("currentScore", fmt::format("{}:{}", Util::getLan("CALLHERO_SCORE"), model().getScore()));
    for (int box = 1; box <= CallHeroModel::kBoxes; ++box) {
        setText("boxDesc" + boxName(box),
                std::to_string(_thresholds[static_cast<std::size_t>(box - 1)]) + Util::getLan("BATTLE_SOCRE"));
    }
}

void ActivityCallHeroLayer::showTime() const {
    auto& caption = getChild<Label>("timeLabel2");
    auto& time = getChild<Label>("timeLabel3");
    time.setText(timeLeftUntil(model().getEndTime()));
    // The text's width changes as the time runs down, so the pair is laid out again at each
    // update.
    LayoutUtil::hLayout(caption, time, 5);
}

void ActivityCallHeroLayer::initProgress() {
    Node& layer = getChild("progressLayer");
    const Node& back = getChild("progressBg");
    auto& bar = layer.add<ProgressBar>("union_pk_player.png");
    // The width is divided by the scale that the next line applies, so the bar ends up 6 narrower
    // than its background: for a width of 566, 560 / 0.56 = 1000, drawn as 1000 * 0.56 = 560. The
    // height is not scaled and needs no such step.
    bar.setSize({(back.size().width - 6) / kProgressScaleX, back.size().height - 6});
    bar.setScaleX(kProgressScaleX);
    bar.setPosition(back.position());
    bar.setName("mCallHeroProgress");
    _progress = bar;
}

// Status 1 shakes the box, 2 shows it open, and anything else shows it closed and still. A box
// that the model's list does not reach counts as 0.
void ActivityCallHeroLayer::refreshBoxes() const {
    const std::vector<SummonBox> boxes = model().getGiftStatus();
    for (int box = 1; box <= CallHeroModel::kBoxes; ++box) {
        auto& sprite = getChild<Sprite>("boxSprite" + boxName(box));
        // A shake can be cut off at any angle. Without the reset the box would stay tilted, and a
        // new shake, being relative, would swing around that tilt.
        sprite.stopAllActions();
        sprite.setRotation(0);
        const int status = box <= static_cast<int>(boxes.size()) ? boxes[box - 1].status : 0;
        // Box 3 gives 260005 + 3 - 1 = 260007, so its closed picture is 260007_prop_icon.png.
        const Id item = kFirstBoxItem + box - 1;
        sprite.setFrame(std::to_string(item) + (status == 2 ? "_prop_icon_open.png" : "_prop_icon.png"));
        if (status == 1) {
            // The two turns cancel out, so each 0.2 second round ends at the angle where it began.
            sprite.run(act::forever(act::sequence({act::rotateBy(kShakeSeconds, -kShakeDegrees),
                                                   act::rotateBy(kShakeSeconds, kShakeDegrees)})),
                       kShakeTag);
        }
    }
}

void ActivityCallHeroLayer::refreshProgress() const {
    _progress->setPercentage(CallHeroModel::barShare(model().getScore(), _thresholds) * 100);
}

void ActivityCallHeroLayer::onBoxClicked(int box) const {
    // Built after the day's end, the page knows no thresholds: its boxes show nothing and claim nothing, since the
    // list that named them is gone.
    if (std::ranges::all_of(_thresholds, [](Amount points) { return points == 0; })) return;
    const std::vector<SummonBox> boxes = model().getGiftStatus();
    // A box beyond the model's list ignores taps, though refreshBoxes draws it like one of status
    // 0. With two entries, box 3 stops here, which also keeps the index below in range.
    if (box > static_cast<int>(boxes.size())) return;
    switch (boxes[box - 1].status) {
        case 0: {
            // Without its row a box has nothing to show.
            const GiftConfig* gift = model().getCfg(box);
            if (!gift) return;
            std::vector<BoxReward> goods;
            for (const PropCount& reward : gift->prop) goods.push_back({reward.prop_id, reward.num});
            MallGoodsDetailLayer(goods);
            return;
        }
        case 1: model().openBox(box); return;
        default: return;
    }
}

}  // namespace velmora
