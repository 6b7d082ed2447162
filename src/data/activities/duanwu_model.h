#pragma once

#include "base/clock.h"
#include "data/activities/activity_model_base.h"

namespace velmora {

/// The festival notice: a page that only tells, with a dot through its first day.
class DuanwuModel : public ActivityModelBase {
public:
    /// The first 24 hours after the start, its last second included.
    static constexpr EpochSeconds kNewFor = kSecondsPerDay;

    DuanwuModel() : ActivityModelBase(ActivityType::TYPE_DUANWU) {}

    void requestInit() override;
    /// Opening the page changes nothing of it.
    bool hasNotice() override;
};

}  // namespace velmora
