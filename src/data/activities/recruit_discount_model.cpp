/*
 * Adds up the discounted draws from the activity entry and the player data, counting 0 for a
 * missing entry.
 */
#include "data/activities/recruit_discount_model.h"

#include "data/player_data.h"
#include "rules/api/recruit.h"

namespace velmora {

Amount RecruitDiscountModel::getTotalDiscountTimes() {
    const ActivityPtr entry = use<ActivityCenterData>().getActivityDataByType(ActivityType::TYPE_RECRUIT_DISCOUNT);
    return (entry ? decode<RecruitDiscountState>(entry->data).have : 0) + use<PlayerData>().getDiscountTimes();
}

void RecruitDiscountModel::requestInit() {
    // With no entry the earlier times stay, and neither the dot nor `inited` goes out.
    const ActivityPtr held = heldEntry();
    if (!held) return;
    _startTime = held->start.value_or(0);
    _endTime = held->end.value_or(0);
    sendStatusMsg(hasNotice());
    send(inited);
}

}  // namespace velmora
