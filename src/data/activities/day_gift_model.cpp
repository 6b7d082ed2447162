/*
 * Holds the popup's rows in an optional, whose emptiness decides both what readers get and which
 * of the two events the next build sends.
 */
#include "data/activities/day_gift_model.h"

namespace velmora {

const DayGiftRows& DayGiftModel::getList() const {
    static const DayGiftRows none;
    return _rows ? *_rows : none;
}

void DayGiftModel::setUData(DayGiftRows rows) {
    const bool first = !_rows;
    _rows = std::move(rows);
    send(first ? inited : status_changed, *_rows);
}

std::vector<PropCount> DayGiftModel::rewardsOf(int day) const {
    const GiftConfig* row = ActivityCenterData::getActivityCfg(getType(), day);
    return row ? row->prop : std::vector<PropCount>{};
}

}  // namespace velmora
