#pragma once

#include "modules/activities/tier_pages.h"

namespace velmora {

/// The page of equipment strengthening: the tiers of the strengthen score, the way to the forge and the ranking.
class ActivityEquipStrengthenLayer final : public ActivityChargeFeedbackLayer {
public:
    ActivityEquipStrengthenLayer();

private:
    void _initComplete() override;
    void fetchSuccess(const RewardList& rewards) const override;

    void showScore();
};

}  // namespace velmora
