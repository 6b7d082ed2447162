#pragma once

#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The recruit discount's page: what it gives, the half-price draws left, the time left, the rules, and the way to
/// the recruitment screen.
class ActivityRecruitDiscountLayer final : public ActivityViewBase {
public:
    ActivityRecruitDiscountLayer() : ActivityViewBase("ccb/ActivityRecruitDiscountLayer.ccbi") {}

private:
    void _initComplete() override;
    void showTime() const;
};

}  // namespace velmora
