#pragma once

#include "data/activity_center_data.h"

namespace velmora {

/// The single diamond draws that the player may have at half the price.
class RecruitDiscountModel : public Activity {
public:
    /// What the activity list brought, and what has been won or used since.
    static Amount getTotalDiscountTimes();

    bool hasNotice() override { return getTotalDiscountTimes() > 0; }
    void resetData() override;
};

}  // namespace velmora
