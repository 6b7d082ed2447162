/*
 * Ties a page to its centre, which serves as its holder, its touch priority and the place where
 * its view is shown.
 */
#include "modules/activities/activity_view_base.h"

#include "modules/activities/activity_center_layer.h"

namespace velmora {

void ActivityViewBase::setActivityCenter(ActivityCenterLayer& centre) {
    _centre = &centre;
    setHolder(centre);
}

void ActivityViewBase::init() {
    if (!uiIsInited()) _initTemplate();
}

int ActivityViewBase::getPriority() const {
    const ActivityCenterLayer* centre = getActivityCenter();
    // Used until `setActivityCenter` has been called.
    return centre ? centre->getPriority() : MIDLAYER_PRIORITY - 1;
}

void ActivityViewBase::placeView(Node& view) {
    if (ActivityCenterLayer* centre = getActivityCenter()) centre->showActivity(view);
}

}  // namespace velmora
