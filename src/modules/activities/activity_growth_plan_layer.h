#pragma once

#include <map>

#include "components/tile_list.h"
#include "data/activities/growth_plan_model.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The growth fund's page: the offer with its buy and recharge buttons, and one row for each level.
class ActivityGrowthPlanLayer final : public ActivityViewBase {
public:
    ActivityGrowthPlanLayer() : ActivityViewBase("ccb/ActivityGrowthPlanLayer.ccbi") {}

    /// Builds the page, then has the model rebuild, which sets the list.
    void init() override;

private:
    void _initComplete() override;
    void _onDestroy() override;

    void refreshBuyButton();
    Ref<Node> makeRow(const FundLevel& row);
    void fillRow(Node& node, const FundLevel& row) const;
    /// The purchase check: VIP level, then diamonds.
    static void onBuyClicked();

    Handle<TileList<FundLevel>> _list;
    /// The open list keeps its order: a claimed row is filled again where it stands.
    std::map<int, Handle<>> _rows;
};

/// Leaves the centre for the recharge store, which opens a little later over the home screen.
void leaveCentreForTheStore();

}  // namespace velmora
