/*
 * Keeps the tiers only in the encoded data of _uData: state decodes them, store writes them back,
 * and each change is such a round trip. requestInit adopts the held entry and turns reached tiers
 * claimable; a successful claim goes through updateState, which sets the status, sorts and
 * announces. hasNotice reads the held entry and adds the local count itself, so it needs no
 * earlier build.
 */
#include "data/activities/limit_recruit_hero_model.h"

#include <algorithm>

#include "base/fields.h"
#include "core/server_time.h"
#include "core/time_format.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

Amount localCount() { return use<PlayerData>().getRecruitHeroTimes(); }

/// Claimable first, then not reached, then claimed.
int group(const RecruitTier& tier) { return tier.status == 1 ? 0 : tier.status == 2 ? 2 : 1; }

}  // namespace

bool LimitRecruitHeroModel::checkActivityExpire() {
    const ActivityPtr held = heldEntry();
    if (!held) return true;
    const EpochSeconds now = use<ServerTime>().now();
    // Both bounds belong to the window: with an end of 1000 the activity still runs at 1000 and is
    // over at 1001. A bound that is not set does not limit it.
    return (held->start && now < *held->start) || (held->end && now > *held->end);
}

bool LimitRecruitHeroModel::hasNotice() {
    const ActivityPtr held = heldEntry();
    if (!held) return false;
    const auto entry = decode<TimedRecruitState>(held->data);
    // With a total of 7 and 3 draws counted here the count is 10, so a tier of 10 with status 0
    // raises the dot.
    const Amount count = entry.total + localCount();
    return std::ranges::any_of(entry.info, [count](const RecruitTier& tier) {
        return tier.status == 1 || (tier.status == 0 && tier.times <= count);
    });
}

void LimitRecruitHeroModel::resetData() { use<PlayerData>().setRecruitHeroTimes(0); }

void LimitRecruitHeroModel::requestInit() {
    const ActivityPtr held = heldEntry();
    if (!held) return;
    _uData = held;
    TimedRecruitState tiers = state();
    const Amount count = tiers.total + localCount();
    for (RecruitTier& tier : tiers.info) {
        // Only status 0 moves on, so that a claimed tier does not become claimable again at each
        // build.
        if (tier.status == 0 && tier.times <= count) tier.status = 1;
    }
    store(tiers);
    // Holds the server's part alone; getTotalCount adds the local count at each call and so
    // follows draws made between builds.
    _total = tiers.total;
    _endTime = held->end.value_or(0);
    checkStatus();
    send(inited, _uData);
}

TimedRecruitState LimitRecruitHeroModel::state() const {
    return _uData ? decode<TimedRecruitState>(_uData->data) : TimedRecruitState{};
}

void LimitRecruitHeroModel::store(const TimedRecruitState& tiers) const {
    if (_uData) _uData->data = encode(tiers);
}

std::vector<RecruitTier> LimitRecruitHeroModel::getList() const { return state().info; }

Amount LimitRecruitHeroModel::getTotalCount() const { return _total + localCount(); }

std::string LimitRecruitHeroModel::getActivityTime() const {
    // The last second of `end` still belongs to the activity.
    return TimeFormatUtil::countDownTimeFormat(_endTime + 1);
}

void LimitRecruitHeroModel::sortList() {
    TimedRecruitState tiers = state();
    std::ranges::stable_sort(tiers.info, [](const RecruitTier& a, const RecruitTier& b) {
        // Group decides first, threshold second: 10 claimed, 30 not reached and 20 claimable come
        // out as 20, 30, 10.
        return std::pair{group(a), a.times} < std::pair{group(b), b.times};
    });
    store(tiers);
}

void LimitRecruitHeroModel::checkStatus() const {
    const auto tiers = getList();
    sendStatusMsg(std::ranges::any_of(tiers, [](const RecruitTier& tier) { return tier.status == 1; }));
}

void LimitRecruitHeroModel::getReward(Amount times) {
    // The run owns the reply: the rewards are credited, whatever became of the page.
    sendRequestToServerPost(TimedRecruitClaim{.idx = times}, [this](const ReplyTo<TimedRecruitClaim>& reply) {
        if (!reply.ok()) return;
        // Goes out first, before the rewards are credited and before the tier's status changes.
        send(recivedSuccess);
        use<WareHouseData>().updateUserProps_v1(reply.data.prop);
        updateState(reply.data.idx, reply.data.status);
        notifyCentre();
    });
}

void LimitRecruitHeroModel::updateState(Amount times, int status) {
    TimedRecruitState tiers = state();
    const auto tier = std::ranges::find(tiers.info, times, &RecruitTier::times);
    if (tier == tiers.info.end()) return;
    tier->status = status;
    const RecruitTier changed = *tier;
    // sortList decodes the entry anew, so the status must be stored first or the sort would still
    // see the old one.
    store(tiers);
    sortList();
    send(state_changed, changed);
    checkStatus();
}

}  // namespace velmora
