#pragma once

#include "data/activities/reward_tier_model.h"
#include "rules/api/activities.h"

// The five activities that pay out in tiers. Each counts its own progress between two activity lists.
namespace velmora {

/// What tells the five apart but their rules: the record of their tiers, whose `info` holds the key as `Key`, and
/// their claim. Its members are made in tier_models.cpp.
template <class State, auto Key, class Claim>
class TierModelOf : public RewardTierModel {
protected:
    using RewardTierModel::RewardTierModel;

private:
    TierState read(const ActivityEntry& entry) const final;
    void write(ActivityEntry& entry, const TierState& state) const final;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) final;
};

/// Recharge feedback: price units recharged in the window.
class ChargeFeedbackModel final : public TierModelOf<RechargeFeedbackState, &GradeTier::grade, RechargeFeedbackClaim> {
public:
    ChargeFeedbackModel();
    double getTotalCharge() const { return getTotal(); }
    void initObservers() override;
    /// The fresh list holds what was recharged.
    void resetData() override;

private:
    bool isReached(const TierState& state, const TierRecord& tier) const override;
};

/// Cumulative recharge: price units recharged in the window.
class TotalChargeModel final : public TierModelOf<GrandTotalState, &GrandTier::grand, RechargeTotalClaim> {
public:
    TotalChargeModel();
    double getTotalCharge() const { return getTotal(); }
    void initObservers() override;

private:
    bool isReached(const TierState& state, const TierRecord& tier) const override;
};

/// Cumulative spending: diamonds spent in the window, for whatever reason.
class TotalConsumptionModel final : public TierModelOf<GrandTotalState, &GrandTier::grand, ConsumeTotalClaim> {
public:
    TotalConsumptionModel();
    double getTotalConsumption() const { return getTotal(); }
    void initObservers() override;

private:
    bool isReached(const TierState& state, const TierRecord& tier) const override;
};

/// Level rush: a tier for each player level.
class LimitGradeModel final : public TierModelOf<LevelRushState, &LevelTier::level, LevelRushClaim> {
public:
    LimitGradeModel();
    void initObservers() override;

private:
    bool isReached(const TierState& state, const TierRecord& tier) const override;
};

/// Stage rush: a tier for each campaign stage, reached once it is passed.
class TimedTurningModel final : public TierModelOf<StageRushState, &StageTier::pass, StageRushClaim> {
public:
    TimedTurningModel();
    void initObservers() override;

private:
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool offers(const TierState& state, const TierRecord& tier) const override;
};

}  // namespace velmora
