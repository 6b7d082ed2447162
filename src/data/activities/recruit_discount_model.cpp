#include "data/activities/recruit_discount_model.h"

#include "data/player_data.h"
#include "rules/api/recruit.h"

namespace velmora {

Amount RecruitDiscountModel::getTotalDiscountTimes() {
    const ActivityPtr entry = use<ActivityCenterData>().getActivityDataByType(ActivityType::TYPE_RECRUIT_DISCOUNT);
    return (entry ? decode<RecruitDiscountState>(entry->data).have : 0) + use<PlayerData>().getDiscountTimes();
}

void RecruitDiscountModel::resetData() { use<PlayerData>().setDiscountTimes(0); }

}  // namespace velmora
