#pragma once

#include "data/activities/reward_tier_model.h"

// The five activities that pay out in tiers. Each counts its own progress between two activity lists.
namespace velmora {

/// Recharge feedback: price units recharged in the window.
class ChargeFeedbackModel final : public RewardTierModel {
public:
    ChargeFeedbackModel();
    double getTotalCharge() const { return getTotal(); }
    void initObservers() override;
    /// The fresh list holds what was recharged.
    void resetData() override;

private:
    TierState read(const ActivityEntry& entry) const override;
    void write(ActivityEntry& entry, const TierState& state) const override;
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) override;
};

/// Cumulative recharge: price units recharged in the window.
class TotalChargeModel final : public RewardTierModel {
public:
    TotalChargeModel();
    double getTotalCharge() const { return getTotal(); }
    void initObservers() override;

private:
    TierState read(const ActivityEntry& entry) const override;
    void write(ActivityEntry& entry, const TierState& state) const override;
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) override;
};

/// Cumulative spending: diamonds spent in the window, for whatever reason.
class TotalConsumptionModel final : public RewardTierModel {
public:
    TotalConsumptionModel();
    double getTotalConsumption() const { return getTotal(); }
    void initObservers() override;

private:
    TierState read(const ActivityEntry& entry) const override;
    void write(ActivityEntry& entry, const TierState& state) const override;
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) override;
};

/// Level rush: a tier for each player level.
class LimitGradeModel final : public RewardTierModel {
public:
    LimitGradeModel();
    void initObservers() override;

private:
    TierState read(const ActivityEntry& entry) const override;
    void write(ActivityEntry& entry, const TierState& state) const override;
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) override;
};

/// Stage rush: a tier for each campaign stage, reached once it is passed.
class TimedTurningModel final : public RewardTierModel {
public:
    TimedTurningModel();
    void initObservers() override;

private:
    TierState read(const ActivityEntry& entry) const override;
    void write(ActivityEntry& entry, const TierState& state) const override;
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool offers(const TierState& state, const TierRecord& tier) const override;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) override;
};

}  // namespace velmora
