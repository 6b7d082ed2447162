#pragma once

#include "core/routes/route.h"
#include "rules/records.h"

namespace velmora {

struct WareHouseParam {
    /// 1 items, 2 materials, 3 equipment.
    int selectIndex = 1;
};

/// The warehouse and the reward popups.
struct ItemRoutes {
    ScreenRoute<WareHouseParam> WareHouseLayer_V2;

    /// The reward list.
    void (*PropRewardLayerEntry)(const RewardList& rewards) = notAvailable;
    /// One row of rewards, at COMPOPUP_PRIORITY.
    void (*PropRewardNewLayerEntry)(const RewardList& rewards) = notAvailable;
    /// The chest-opening show. `id` is the item id of the chest or of its key.
    void (*ChestPropRewardLayerEnter)(Id id, const RewardList& props) = notAvailable;
};

}  // namespace velmora
