/*
 * Fills two pages that hold fixed texts, a portrait and a countdown. Each _initComplete sets the
 * texts once and hands showEverySecond the function that rewrites the time label from the end time
 * in its model.
 */
#include "modules/activities/activity_notice_layers.h"

#include <fmt/core.h>

#include "core/util.h"
#include "data/activities/duanwu_model.h"
#include "data/activities/welfare_week_model.h"
#include "host/scene/sprite.h"
#include "modules/activities/countdown.h"

namespace velmora {
namespace {

constexpr int kWelfareTexts = 8;

}  // namespace

void ActivityDuanwuLayer::_initComplete() {
    setLang("descLabel", "EVENT_27_MESAGE2");
    setLang("descLabel2", "EVENT_27_MESAGE1");
    getChild<Sprite>("roleSprite").setFrame("npc03_head_l.png");
    showEverySecond(*this, getChild<Label>("timeLabel1"), [this] { showTimeLeft(); });
}

void ActivityDuanwuLayer::showTimeLeft() {
    setText("timeLabel1", Util::getLan("LIMIT_GRADE_TIME") + ": " + timeLeftUntil(use<DuanwuModel>().getEndTime()));
}

void ActivityWelfareWeekLayer::_initComplete() {
    getChild<Sprite>("HeadIcon").setFrame("nurse_head_l.png");
    // The caption has a label of its own here, so the tick rewrites the time alone; the festival
    // page puts caption and time into one label.
    setLang("mTimeCaption", "LIMIT_GRADE_TIME");
    for (int text = 1; text <= kWelfareTexts; ++text) {
        setLang(fmt::format("mDesc{}", text), fmt::format("WELFARE_WEEK_DESC{}", text));
    }
    showEverySecond(*this, getChild<Label>("timeLabel"), [this] { showTimeLeft(); });
}

void ActivityWelfareWeekLayer::showTimeLeft() {
    setText("timeLabel", timeLeftUntil(use<WelfareWeekModel>().getEndTime()));
}

}  // namespace velmora
