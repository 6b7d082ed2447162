/*
 * Tracks one status in two places: the encoded data of the held entry, which hasNotice reads, and
 * _state, which getFirstChargeState returns. A payment changes only the entry, and requestInit
 * then carries its status into _state. A successful claim sets _state to 0, takes the activity out
 * of the centre and stops listening for payments.
 */
#include "data/activities/first_charge_model.h"

#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

constexpr int kClaimable = 1;

FirstRechargeState stateOf(const ActivityEntry& entry) { return decode<FirstRechargeState>(entry.data); }

}  // namespace

bool FirstChargeModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    return entry && stateOf(*entry).status == kClaimable;
}

void FirstChargeModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::first_charge_changed,
                [this](const ValueChange<int>& change) { onFirstChargeChanged(change); });
}

void FirstChargeModel::removeObservers() { stopObserving(use<PlayerData>(), PlayerData::first_charge_changed); }

void FirstChargeModel::resetData() { use<PlayerData>().setFirstChargeState(0); }

void FirstChargeModel::requestInit() {
    if (const ActivityPtr entry = heldEntry()) setFirstChargeState(stateOf(*entry).status);
}

void FirstChargeModel::setFirstChargeState(int status) {
    // Tested before the assignment below, after which _state is no longer empty.
    const bool first = !_state;
    _state = status;
    send(first ? inited : status_changed, status);
}

std::vector<PropCount> FirstChargeModel::getList() {
    const GiftConfig* row = ActivityCenterData::getActivityCfg(ActivityType::TYPE_FIRST_CHARGE, 0);
    return row ? row->prop : std::vector<PropCount>{};
}

bool FirstChargeModel::fetchGift() {
    return sendRequestToServerPost(FirstRechargeClaim{}, [this](const ReplyTo<FirstRechargeClaim>& reply) {
        if (reply.ok()) onFetched(reply.data.prop);
    });
}

void FirstChargeModel::onFetched(const RewardList& prop) {
    // The state falls to 0 before fetch_success goes out, so a listener that reads it finds
    // nothing left to claim.
    setFirstChargeState(0);
    use<ActivityCenterData>().removeActivity(getType());
    use<WareHouseData>().updateUserProps_v1(prop);
    send(fetch_success, prop);
    notifyCentre();
    removeObservers();
}

void FirstChargeModel::onFirstChargeChanged(const ValueChange<int>& change) {
    // Resetting the flag to 0 also changes it, and must not make the gift claimable.
    if (change.oldValue != 0 || change.newValue != 1) return;
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    FirstRechargeState state = stateOf(*entry);
    state.status = kClaimable;
    entry->data = encode(state);
    use<ActivityCenterData>().setActivityDataByType(getType(), entry);
    notifyCentre();
}

}  // namespace velmora
