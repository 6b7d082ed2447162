/*
 * Turns the held entry's start time into the page's dot; an entry without a start never shows one.
 */
#include "data/activities/duanwu_model.h"

#include "core/server_time.h"

namespace velmora {

void DuanwuModel::requestInit() {
    if (heldEntry()) sendStatusMsg(hasNotice());
}

bool DuanwuModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    return entry && entry->start && use<ServerTime>().now() - *entry->start <= kNewFor;
}

}  // namespace velmora
