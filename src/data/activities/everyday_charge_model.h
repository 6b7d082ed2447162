#pragma once

#include "data/activities/day_gift_model.h"
#include "rules/api/activities.h"

namespace velmora {

/// The daily recharge: the first payment of a day unlocks the next day gift of the series, which the player then
/// claims. Its rows are every day of the series: the claimable first, then the locked, then the claimed.
class EverydayChargeModel final : public DayGiftModel {
public:
    EverydayChargeModel() : DayGiftModel(ActivityType::TYPE_EVERYDAY_CHARGE) {}

    /// Some day is claimable.
    bool hasNotice() override;
    void initObservers() override;
    /// Rearms the day's payment flag, for the next payment to unlock a day again.
    void resetData() override;
    void requestInit() override;

    DayGiftButton buttonOf(int position, const DayGiftRow& row) const override;
    bool fetchGift(const DayGiftRow& row) override;

    /// Claimable, then locked, then claimed (and any other state), each in the series' order.
    static DayGiftRows ordered(DayGiftRows rows);

private:
    void onTodayChargeChanged(const ValueChange<int>& change);
    void onFetched(int day, const RewardList& prop);

    ActivityPtr _uData;
};

}  // namespace velmora
