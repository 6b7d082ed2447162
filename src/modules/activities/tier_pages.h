#pragma once

#include <map>
#include <string>

#include "components/tile_list.h"
#include "data/activities/reward_tier_model.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// What one reward-tier page shows, and how its rows follow a rebuild of the model.
struct TierPageKind {
    std::string_view layout;
    /// Of the label tagged 1.
    std::string_view descKey;
    std::string (*title)(const TierItem& tier);
    std::string_view portrait;
    /// Whether a rebuild refills the rows already made, where they are, or sets the whole list again.
    bool refillsInPlace;
    RewardTierModel& (*model)();
};

/// The page of a reward-tier activity: its description, the time left, and a row for each tier with its rewards and
/// its claim button. The five activities share it and differ as their `TierPageKind` says.
class ActivityChargeFeedbackLayer : public ActivityViewBase {
public:
    ActivityChargeFeedbackLayer();

protected:
    explicit ActivityChargeFeedbackLayer(const TierPageKind& kind);

    void _initComplete() override;
    void _onDestroy() override;
    /// A claim was credited.
    virtual void fetchSuccess(const RewardList& rewards) const;

private:
    RewardTierModel& model() const;
    void setStatusList(const std::vector<TierItem>& list);
    void initItem(Node& row, const TierItem& tier) const;
    void startCountDownTimer();
    void fetchGiftHandler(Amount key) const;
    void statusChanged(const std::vector<TierItem>& list);

    const TierPageKind& _kind;
    /// What the rows show. The list widget holds positions in it, so that rows made after a claim show the new order.
    std::vector<TierItem> _tiers;
    Handle<TileList<int>> _list;
    /// The rows made so far, by position.
    std::map<int, Handle<>> _rows;
};

class ActivityTotalChargeLayer final : public ActivityChargeFeedbackLayer {
public:
    ActivityTotalChargeLayer();
};
class ActivityTotalConsumptionLayer final : public ActivityChargeFeedbackLayer {
public:
    ActivityTotalConsumptionLayer();
};
class ActivityLimitGradeLayer final : public ActivityChargeFeedbackLayer {
public:
    ActivityLimitGradeLayer();
};
class ActivityTimedTurningLayer final : public ActivityChargeFeedbackLayer {
public:
    ActivityTimedTurningLayer();
};

}  // namespace velmora
