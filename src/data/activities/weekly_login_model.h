#pragma once

#include <optional>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"
#include "rules/tables.h"

namespace velmora {

/// The seven-day login: on each of its seven days three gifts, the first for everybody, the second from VIP 1 and
/// the third bought for the day's price from VIP 4. The page shows tomorrow's gifts beside today's.
class WeeklyLoginModel final : public ActivityModelBase {
public:
    static constexpr int kDays = 7;
    static constexpr Event<> inited{"inited"};
    static constexpr Event<> status_changed{"status_changed"};
    /// The rewards of a claim, already booked.
    static constexpr Event<RewardList> fetch_success{"fetch_success"};

    WeeklyLoginModel() : ActivityModelBase(ActivityType::TYPE_WEEKLY_LOGIN) {}

    void requestInit() override;
    /// A gift of today is untaken, whatever the player's VIP level or diamonds.
    bool hasNotice() override;

    /// Claims gift `grade`, 1 to 3; the page has checked the VIP level and the diamonds. Says whether it went out.
    bool fetchGift(int grade);

    const GiftConfig* getTodayProps() const { return _todayProp ? &*_todayProp : nullptr; }
    /// None on the last day.
    const GiftConfig* getTomorrowProps() const { return _tomorrowProp ? &*_tomorrowProp : nullptr; }
    /// 0 while gift `grade` is untaken; 1 (taken) when the entry says nothing of it.
    int getFetchStatus(int grade) const;
    EpochSeconds getStartTime() const override { return _startTime; }
    EpochSeconds getEndTime() const override { return _endTime; }
    /// 1 until an entry has been read.
    int getDay() const { return _day.value_or(1); }
    Amount getPrice() const { return _price; }
    /// Past the last day nothing can be taken.
    bool isOver() const { return getDay() > kDays; }

private:
    /// The price is today's when the claim was sent.
    void onFetched(int grade, Amount price, const RewardList& rewards);
    /// Marks gift `grade` taken in the entry that the model read: the held list may have been dropped since.
    void markTaken(int grade);

    ActivityPtr _uData;
    std::optional<int> _day;
    EpochSeconds _startTime = 0;
    EpochSeconds _endTime = 0;
    std::optional<std::vector<int>> _status;
    std::optional<GiftConfig> _todayProp;
    std::optional<GiftConfig> _tomorrowProp;
    Amount _price = 0;
};

}  // namespace velmora
