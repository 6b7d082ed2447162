/*
 * Sets the texts of the discount page once and keeps its countdown running. Parts are found by
 * tag, apart from the portrait, which goes by name. The draws left are read while the page is
 * built, so that label stays as it is until the page is made again; the time is written each
 * second by showTime. The two buttons open the rules in an alert or leave for the recruitment.
 */
#include "modules/activities/activity_recruit_discount_layer.h"

#include "components/alert.h"
#include "core/node_util.h"
#include "core/util.h"
#include "data/activities/recruit_discount_model.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/activity_call_hero_layer.h"
#include "modules/activities/countdown.h"
#include "modules/activities/tagged.h"

namespace velmora {
namespace {

// The values count up from 1 and must match the layout's tags, so kRulesButton is 5, kTime 7 and
// kDesc6 8. An entry put in the middle would shift those that follow.
enum Tag {
    kDesc1 = 1,
    kDesc2,
    kDesc3,
    kDesc4,
    kRulesButton,
    kTimeCaption,
    kTime,
    kDesc6,
    kRecruitButton,
    kTimesLabel,
};
constexpr float kGap = 5;
constexpr float kRulesFontSize = 18;

RecruitDiscountModel& model() { return use<RecruitDiscountModel>(); }

}  // namespace

void ActivityRecruitDiscountLayer::_initComplete() {
    Node& view = getView();
    layoutPart<Label>(view, kDesc1).setText(Util::getLan("RECRUIT_DISCOUNT_DESC1"));
    layoutPart<Label>(view, kDesc2).setText(Util::getLan("RECRUIT_DISCOUNT_DESC2"));
    layoutPart<Label>(view, kDesc3).setText(Util::getLan("RECRUIT_DISCOUNT_DESC3"));
    // Comes after the three texts are set, because the places depend on their widths.
    lineUp(view, kGap, {kDesc1, kDesc2, kDesc3});
    layoutPart<Label>(view, kDesc4).setText(Util::getLan("RECRUIT_DISCOUNT_DESC4"));
    layoutPart<Label>(view, kTimeCaption).setText(Util::getLan("RECRUIT_DISCOUNT_DESC5"));
    layoutPart<Label>(view, kDesc6).setText(Util::getLan("RECRUIT_DISCOUNT_DESC6"));
    const Amount left = RecruitDiscountModel::getTotalDiscountTimes();
    layoutPart<Label>(view, kTimesLabel)
        .setText(left > 0 ? Util::getLan("RECRUIT_DISCOUNT_TIMES", left) : Util::getLan("RECRUIT_DISCOUNT_TIMES_ZERO"));
    getChild<Sprite>("HeroIcon").setFrame("npc03_head_l.png");
    showEverySecond(*this, layoutPart<Label>(view, kTime), [this] { showTime(); });

    auto& rules = layoutPart<Button>(view, kRulesButton);
    rules.setTitle(Util::getLan("RECRUIT_DISCOUNT_EXPLAIN"));
    rules.onClick([] {
        Alert::show(Util::getLan("ACTIVITY_NAME_13"), Util::getLan("RECRUIT_DISCOUNT_RULES"),
                    {.fontSize = kRulesFontSize, .alignment = HAlign::left});
    });
    auto& recruit = layoutPart<Button>(view, kRecruitButton);
    recruit.setTitle(Util::getLan("TO_RECRUIT_HERO"));
    recruit.onClick([] { leaveCentreForRecruitment(); });
    for (Button* button : {&rules, &recruit}) button->setTouchPriority(getPriority());
}

void ActivityRecruitDiscountLayer::showTime() const {
    Node& view = getView();
    layoutPart<Label>(view, kTime).setText(timeLeftUntil(model().getEndTime()));
    // The time's width can change with its digits, so the pair is lined up again after each new
    // text.
    LayoutUtil::hLayout(layoutPart(view, kTimeCaption), layoutPart(view, kTime), kGap);
}

}  // namespace velmora
