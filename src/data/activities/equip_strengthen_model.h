#pragma once

#include "data/activities/reward_tier_model.h"

namespace velmora {

/// Equipment strengthening: every strengthen stone used while it runs scores a point, and each threshold of the score
/// pays its rewards once. The score is the server's, from the activity list, and the stones counted here since.
class EquipStrengthenModel final : public RewardTierModel {
public:
    EquipStrengthenModel();

    /// The score of the last build.
    Amount getStrengthenNum() const { return static_cast<Amount>(getTotal()); }
    /// The fresh list holds the stones counted here, and the half-price draws won or used here, whose count the recruit
    /// discount leaves to this reset.
    void resetData() override;

private:
    TierState read(const ActivityEntry& entry) const override;
    void write(ActivityEntry& entry, const TierState& state) const override;
    bool isReached(const TierState& state, const TierRecord& tier) const override;
    bool sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) override;
};

}  // namespace velmora
