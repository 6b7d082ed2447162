/*
 * Builds the popup's rows from the held activity entry and writes two local events back into it: a
 * payment turns the first locked day claimable, and a successful claim turns its day claimed. Both
 * decode the entry's data, change it and encode it again, so that hasNotice and the next
 * requestInit read the new state without a fresh list. Rows reach the popup through setUData,
 * sorted by status group.
 */
#include "data/activities/everyday_charge_model.h"

#include <algorithm>

#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

constexpr int kLocked = 0;
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;

DailyRechargeState stateOf(const ActivityEntry& entry) { return decode<DailyRechargeState>(entry.data); }

int groupOf(int status) { return status == kClaimable ? 0 : status == kLocked ? 1 : 2; }

}  // namespace

bool EverydayChargeModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    return entry &&
           std::ranges::any_of(stateOf(*entry).info, [](const RechargeDay& day) { return day.status == kClaimable; });
}

void EverydayChargeModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::today_charge_changed,
                [this](const ValueChange<int>& change) { onTodayChargeChanged(change); });
}

void EverydayChargeModel::resetData() { use<PlayerData>().setTodayChargeState(0); }

DayGiftRows EverydayChargeModel::ordered(DayGiftRows rows) {
    // The sort has to be stable to keep the series' order inside a group: days 1 to 4 with
    // statuses 2, 1, 0, 1 come out as days 2, 4, 3, 1.
    std::ranges::stable_sort(rows, {}, [](const DayGiftRow& row) { return groupOf(row.status); });
    return rows;
}

void EverydayChargeModel::requestInit() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    _uData = entry;
    DayGiftRows rows;
    for (const RechargeDay& day : stateOf(*entry).info) {
        rows.push_back({.day = day.day, .status = day.status, .props = rewardsOf(day.day)});
    }
    setUData(ordered(std::move(rows)));
}

DayGiftButton EverydayChargeModel::buttonOf(int /*position*/, const DayGiftRow& row) const {
    if (row.status == kClaimable) return {true, "Desc_Gift15"};
    if (row.status == kLocked) return {false, "Desc_Gift15"};
    return {false, "Desc_StateRewarded"};
}

bool EverydayChargeModel::fetchGift(const DayGiftRow& row) {
    // The callback keeps its own copy of the day, since the row is only borrowed for this call.
    const int day = row.day;
    return sendRequestToServerPost(DailyRechargeClaim{.idx = day},
                                   [this, day](const ReplyTo<DailyRechargeClaim>& reply) {
                                       if (reply.ok()) onFetched(day, reply.data.prop);
                                   });
}

void EverydayChargeModel::onFetched(int day, const RewardList& prop) {
    // After the day's clearing the held list is gone: the claim still counts, and the open rows still show it.
    const ActivityPtr entry = heldEntry();
    if (entry) {
        DailyRechargeState state = stateOf(*entry);
        if (const auto claimed = std::ranges::find(state.info, day, &RechargeDay::day); claimed != state.info.end())
            claimed->status = kClaimed;
        entry->data = encode(state);
        use<ActivityCenterData>().setActivityDataByType(getType(), entry);
    }
    use<WareHouseData>().updateUserProps_v1(prop);
    send(fetch_success, prop);
    if (entry) {
        requestInit();
    } else if (DayGiftRows* held = rows()) {
        DayGiftRows next = *held;
        if (const auto claimed = std::ranges::find(next, day, &DayGiftRow::day); claimed != next.end())
            claimed->status = kClaimed;
        setUData(ordered(std::move(next)));
    }
    notifyCentre();
}

void EverydayChargeModel::onTodayChargeChanged(const ValueChange<int>& change) {
    // Only the step from 0 to 1 counts as a payment, so the reset to 0 passes without effect.
    if (change.oldValue != 0 || change.newValue != 1) return;
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    DailyRechargeState state = stateOf(*entry);
    // An entry that already records today's payment unlocks nothing more, even if the flag goes
    // from 0 to 1 again.
    if (state.status_today != 0) return;
    state.status_today = 1;
    // Takes the first locked day in the entry's own order: of the statuses 2, 1, 0, 0 the third
    // becomes claimable and the fourth waits. With none locked, only status_today changes.
    if (const auto locked = std::ranges::find(state.info, kLocked, &RechargeDay::status); locked != state.info.end())
        locked->status = kClaimable;
    entry->data = encode(state);
    notifyCentre();
}

}  // namespace velmora
