#pragma once

#include "data/pve_data.h"
#include "host/scene/node.h"
#include "rules/api/campaign.h"

namespace velmora {

struct SweepOutcome {
    const PassConfig* stage = nullptr;
    int times = 0;
    SweepRequest::Reply reply;
    PlayerProgress before;
    bool welfareWeek = false;
};

/// Pages through what the sweeps brought, over the stage panel, and ends with the level-up if there was one.
/// The outcome must have been booked.
void ShowFarmResultInfo(Node& panel, SweepOutcome outcome, int panelPriority);

}  // namespace velmora
