/*
 * Runs the daily pulls and the final claim on the entry that `requestInit` keeps, copying its
 * state into the members that the popup's getters read. Successful replies update both the members
 * and the kept entry, then send their event and notify the centre.
 */
#include "data/activities/shake_diamond_model.h"

#include <algorithm>

#include "base/clock.h"
#include "core/server_time.h"
#include "data/player_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

ShakeDiamondState stateOf(const ActivityEntry& entry) { return decode<ShakeDiamondState>(entry.data); }

}  // namespace

bool ShakeDiamondModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return false;
    const ShakeDiamondState state = stateOf(*entry);
    return state.status_shake == 0 || mayClaim(state.shakeInfo, state.status);
}

void ShakeDiamondModel::requestInit() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    _uData = entry;
    const ShakeDiamondState state = stateOf(*entry);
    _endTime = state.end_time;
    _status = state.status;
    _statusShake = state.status_shake;
    setUData(state.shakeInfo);
}

bool ShakeDiamondModel::checkActivityExpire() {
    // Without the test for 0, an end not yet read would count as long past.
    return _endTime != 0 && use<ServerTime>().now() > _endTime - kSecondsPerDay;
}

const ShakeDiamondModel::Days& ShakeDiamondModel::getDays() const {
    static const Days none;
    return _days ? *_days : none;
}

// Clearing `_days` makes the next `setUData` send `inited` again. The kept entry and `_endTime`
// stay, so a late reply can still be written into the entry.
void ShakeDiamondModel::reset() {
    _days.reset();
    _status.reset();
    _statusShake.reset();
    _shakeNumber.reset();
}

const ShakeDay* ShakeDiamondModel::dayToShake(const Days& days) {
    const auto day = std::ranges::find(days, 0, &ShakeDay::status);
    return day == days.end() ? nullptr : &*day;
}

// The size test also guards `days[2]`. With `status` 0, days of 1, 2, 2 may be claimed; 2, 2, 2
// may not, nor may 1, 1, 0, whose last day is still open.
bool ShakeDiamondModel::mayClaim(const Days& days, int status) {
    constexpr int kShaken = 1;
    constexpr int kMissed = 2;
    if (status != 0 || days.size() < 3) return false;
    const bool allMissed = std::ranges::all_of(days, [](const ShakeDay& day) { return day.status == kMissed; });
    return !allMissed && (days[2].status == kShaken || days[2].status == kMissed);
}

bool ShakeDiamondModel::shake() {
    _statusShake = 1;
    const Days& days = getDays();
    // Kept as an index because the reply brings a new list: days of 1, 0, 0 give 1, and -1 means
    // that no day was open.
    const std::ptrdiff_t spinning = dayToShake(days) ? dayToShake(days) - days.data() : -1;
    return sendRequestToServerPost(ShakeCashRequest{}, [this, spinning](const ReplyTo<ShakeCashRequest>& reply) {
        if (reply.ok()) onShaken(spinning, reply.data);
    });
}

void ShakeDiamondModel::onShaken(std::ptrdiff_t day, const ShakeCashRequest::Reply& reply) {
    _statusShake = 1;
    // Set before `setUData`, so that listeners to its event already read the new digit. An index
    // outside the reply's days leaves the number as it was.
    if (day >= 0 && day < std::ssize(reply.shakeInfo)) _shakeNumber = reply.shakeInfo[day].number;
    if (_uData) {
        ShakeDiamondState state = stateOf(*_uData);
        state.shakeInfo = reply.shakeInfo;
        state.status_shake = 1;
        // `stateOf` decodes a copy, so the changes reach the entry only through this write.
        _uData->data = encode(state);
    }
    setUData(reply.shakeInfo);
    if (_uData) use<ActivityCenterData>().setActivityDataByType(getType(), _uData);
    notifyCentre();
}

bool ShakeDiamondModel::fetchGift() {
    return sendRequestToServerPost(GetShakeCashRequest{}, [this](const ReplyTo<GetShakeCashRequest>& reply) {
        if (reply.ok()) onFetched(reply.data);
    });
}

void ShakeDiamondModel::onFetched(const GetShakeCashRequest::Reply& reply) {
    // Enough to end `canFetchGift`, as `mayClaim` wants 0; the days stay as they are.
    _status = 1;
    if (_uData) {
        ShakeDiamondState state = stateOf(*_uData);
        state.status = 1;
        _uData->data = encode(state);
    }
    use<ActivityCenterData>().removeActivity(getType());
    // The claim pays diamonds alone.
    for (const PropAmount& prize : reply.prop) {
        if (prize.prop_id == CASH_PROP_ID) use<PlayerData>().updateCash(prize.amount);
    }
    send(fetch_success, reply.prop);
    notifyCentre();
}

void ShakeDiamondModel::setUData(Days days) {
    // Has to be read before the assignment, after which `_days` is always set.
    const bool first = !_days;
    _days = std::move(days);
    send(first ? inited : status_changed, *_days);
}

}  // namespace velmora
