/*
 * Reads the activity's times and type from the entry the centre handed over, but judges expiry by
 * the held list, so the two can differ once that list is dropped.
 */
#include "data/activities/activity_model_base.h"

#include "core/global_events.h"
#include "core/server_time.h"

namespace velmora {

EpochSeconds ActivityModelBase::getStartTime() const { return _entry ? _entry->start.value_or(0) : 0; }

EpochSeconds ActivityModelBase::getEndTime() const { return _entry ? _entry->end.value_or(0) : 0; }

bool ActivityModelBase::checkActivityExpire() {
    const ActivityPtr held = heldEntry();
    // An entry without an `end` does not expire.
    return !held || (held->end && use<ServerTime>().now() > *held->end);
}

void ActivityModelBase::sendStatusMsg(bool status) const {
    if (_entry) globalDispatcher().send(activity_status_changed, {.status = status, .type = _entry->type});
}

}  // namespace velmora
