#pragma once

#include "data/activities/activity_model_base.h"

namespace velmora {

/// The single diamond draws that the player may have at half the price.
class RecruitDiscountModel : public ActivityModelBase {
public:
    RecruitDiscountModel() : ActivityModelBase(ActivityType::TYPE_RECRUIT_DISCOUNT) {}

    /// What the activity list brought, and what has been won or used since.
    static Amount getTotalDiscountTimes();

    bool hasNotice() override { return getTotalDiscountTimes() > 0; }
    void resetData() override;
};

}  // namespace velmora
