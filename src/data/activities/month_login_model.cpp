/*
 * Makes rows of the days still at status 0, and after a claim updates three records by hand:
 * today's status, the encoded entry and the rows held for an open popup. The claim names no day;
 * the reply's times tells which one the server took. Once no gift is left, the activity is removed
 * from the centre.
 */
#include "data/activities/month_login_model.h"

#include <algorithm>

#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

MonthLoginState stateOf(const ActivityEntry& entry) { return decode<MonthLoginState>(entry.data); }

}  // namespace

bool MonthLoginModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    return entry && stateOf(*entry).status_today != 1;
}

void MonthLoginModel::requestInit() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    _uData = entry;
    const MonthLoginState state = stateOf(*entry);
    _statusToday = state.status_today;
    DayGiftRows rows;
    for (const MonthLoginDay& day : state.info) {
        if (day.status == 0) rows.push_back({.day = day.day, .status = 0, .props = rewardsOf(day.day)});
    }
    setUData(std::move(rows));
}

// With days 5, 6 and 7 left and today's gift open, the first row can be claimed, the second says
// tomorrow and the third shows the plain title. After the claim day 6 moves up to first place and
// says tomorrow.
DayGiftButton MonthLoginModel::buttonOf(int position, const DayGiftRow& /*row*/) const {
    const bool claimedToday = getStatusToday() != 0;
    // The first row is the next gift: today's, or tomorrow's once today's is taken.
    if (position == 1)
        return claimedToday ? DayGiftButton{false, "MONTH_FETCH_TOMORROW"} : DayGiftButton{true, "Desc_Gift15"};
    if (position == 2 && !claimedToday) return {false, "MONTH_FETCH_TOMORROW"};
    return {false, "Desc_Gift15"};
}

bool MonthLoginModel::fetchGift(const DayGiftRow& /*row*/) {
    return sendRequestToServerPost(MonthLoginClaim{}, [this](const ReplyTo<MonthLoginClaim>& reply) {
        if (!reply.ok()) return;
        updateLocalData(reply.data);
        use<WareHouseData>().updateUserProps_v1(reply.data.prop);
        send(fetch_success, reply.data.prop);
        notifyCentre();
    });
}

void MonthLoginModel::updateLocalData(const MonthLoginClaim::Reply& reply) {
    _statusToday = 1;
    bool unclaimedLeft = false;
    if (_uData) {
        MonthLoginState state = stateOf(*_uData);
        state.status_today = 1;
        // A day that the series does not have changes none of it.
        if (reply.times >= 1 && reply.times <= static_cast<int>(state.info.size()))
            state.info[reply.times - 1].status = 1;
        // Worked out after the claimed day is marked, so that the last claim leaves none.
        unclaimedLeft = std::ranges::any_of(state.info, [](const MonthLoginDay& day) { return day.status == 0; });
        _uData->data = encode(state);
        use<ActivityCenterData>().setActivityDataByType(getType(), _uData);
    }
    DayGiftRows* held = rows();
    // The rows hold unclaimed days in series order, so the first one is the gift just claimed.
    if (held && !held->empty()) held->erase(held->begin());
    // Held rows decide whether the series is finished; with the popup closed there are none, and
    // the entry's own days decide.
    if (held ? held->empty() : !unclaimedLeft) {
        use<ActivityCenterData>().removeActivity(getType());
        notifyCentre();
    }
    if (held) send(status_changed, *held);
}

}  // namespace velmora
