#pragma once

#include "data/activities/temp_shelter_model.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// The temporary shelter's page: the energy of a window, and its claim while the window holds.
class ActivityTempShelterLayer final : public ActivityViewBase {
public:
    ActivityTempShelterLayer() : ActivityViewBase("ccb/ActivityTempShelterLayer.ccbi") {}

private:
    void _initComplete() override;
    /// The page has no timer: a window that opens or closes while it shows changes it at the next redraw.
    void updateStateByStatus(TempShelterModel::Status status);
};

}  // namespace velmora
