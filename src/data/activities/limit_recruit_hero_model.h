#pragma once

#include <string>
#include <vector>

#include "data/activities/activity_model_base.h"
#include "rules/api/activities.h"

namespace velmora {

/// Timed recruiting: heroes drawn with diamonds while it runs open reward tiers, each claimed once. The count is the
/// server's `total` of the last activity list and the draws that this device has counted since.
class LimitRecruitHeroModel : public ActivityModelBase {
public:
    /// The held entry, after each build.
    static constexpr Event<ActivityPtr> inited{"inited"};
    /// The tier whose status a claim changed.
    static constexpr Event<RecruitTier> state_changed{"state_changed"};
    static constexpr Event<> recivedSuccess{"recivedSuccess"};

    LimitRecruitHeroModel() : ActivityModelBase(ActivityType::TYPE_LIMIT_RECRUIT_HERO) {}

    /// Over outside the window too: the player data then counts no draw.
    bool checkActivityExpire() override;
    bool hasNotice() override;
    /// The fresh list counted the draws of this device.
    void resetData() override;
    /// Marks the tiers that the count reaches claimable, and announces the entry.
    void requestInit() override;

    /// The tiers of the held entry in their current order; empty before the first build.
    std::vector<RecruitTier> getList() const;
    Amount getTotalCount() const;
    std::string getActivityTime() const;
    EpochSeconds getEndTime() const override { return _endTime; }
    /// Claimable tiers first, then those not reached, then the claimed, each from the lowest threshold up.
    void sortList();
    /// The row's dot in the centre.
    void checkStatus() const;
    /// Claims the tier of that threshold.
    void getReward(Amount times);
    /// Gives the first tier of that threshold the status.
    void updateState(Amount times, int status);

private:
    TimedRecruitState state() const;
    void store(const TimedRecruitState& state) const;

    /// The entry of the last build, which outlives the day's end.
    ActivityPtr _uData;
    EpochSeconds _endTime = 0;
    Amount _total = 0;
};

}  // namespace velmora
