#pragma once

#include "modules/activities/activity_view_base.h"

// The pages that only tell: a portrait, a few texts and the time left.
namespace velmora {

/// The festival notice.
class ActivityDuanwuLayer final : public ActivityViewBase {
public:
    ActivityDuanwuLayer() : ActivityViewBase("ccb/ActivityDuanwuLayer.ccbi") {}

private:
    void _initComplete() override;
    void showTimeLeft();
};

/// The welfare week.
class ActivityWelfareWeekLayer final : public ActivityViewBase {
public:
    ActivityWelfareWeekLayer() : ActivityViewBase("ccb/ActivityWelfareWeekLayer.ccbi") {}

private:
    void _initComplete() override;
    void showTimeLeft();
};

}  // namespace velmora
