#pragma once

#include "data/activities/activity_model_base.h"

namespace velmora {

/// The single diamond draws that the player may have at half the price.
class RecruitDiscountModel : public ActivityModelBase {
public:
    static constexpr Event<> inited{"inited"};

    RecruitDiscountModel() : ActivityModelBase(ActivityType::TYPE_RECRUIT_DISCOUNT) {}

    /// What the activity list brought, and what has been won or used since.
    static Amount getTotalDiscountTimes();

    bool hasNotice() override { return getTotalDiscountTimes() > 0; }
    /// Keeps the held entry's times, and sets the row's dot.
    void requestInit() override;
    EpochSeconds getStartTime() const override { return _startTime; }
    EpochSeconds getEndTime() const override { return _endTime; }

private:
    EpochSeconds _startTime = 0;
    EpochSeconds _endTime = 0;
};

}  // namespace velmora
