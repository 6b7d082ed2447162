#pragma once

#include "data/activities/day_gift_model.h"
#include "rules/api/activities.h"

namespace velmora {

/// The thirty-day login: one gift a day, in the order of the series, until the last is claimed. Its rows are the
/// days not yet claimed, so the first row is the next gift.
class MonthLoginModel final : public DayGiftModel {
public:
    MonthLoginModel() : DayGiftModel(ActivityType::TYPE_MONTHLY_LOGIN_GIFT) {}

    /// Today's gift is still to claim.
    bool hasNotice() override;
    void requestInit() override;
    /// 1 (claimed) until an entry has been read.
    int getStatusToday() const { return _statusToday.value_or(1); }

    DayGiftButton buttonOf(int position, const DayGiftRow& row) const override;
    /// The server decides which day is claimed.
    bool fetchGift(const DayGiftRow& row) override;
    void updateLocalData(const MonthLoginClaim::Reply& reply);

private:
    ActivityPtr _uData;
    std::optional<int> _statusToday;
};

}  // namespace velmora
