/*
 * Turns an activity entry into sorted rows with a status each, and carries a claim from its
 * request to the rebuilt rows. A subclass reads and writes the entry, tests whether a tier is
 * reached and sends the claim, while `_rules` picks the order and the moment of the announcement.
 * Rows are derived from the entry in `build`, so a change has to be written into the entry before
 * the rebuild.
 */
#include "data/activities/reward_tier_model.h"

#include <algorithm>

#include "core/game_tables.h"
#include "core/server_time.h"
#include "data/ware_house_data.h"

namespace velmora {

// Reads the held entry and not the built rows, so the dot is right even before `requestInit` has
// run.
bool RewardTierModel::hasNotice() {
    const ActivityPtr held = heldEntry();
    if (!held) return false;
    const TierState state = read(*held);
    return std::ranges::any_of(state.info, [&](const TierRecord& tier) { return offers(state, tier); });
}

void RewardTierModel::requestInit() {
    if (const ActivityPtr held = heldEntry()) build(held);
}

// Claimed wins over reached. A tier sent as 1 whose threshold is not reached shows 1 under
// `keepsServerStatus`, and 0 without it.
int RewardTierModel::shownStatus(const TierState& state, const TierRecord& tier) const {
    if (tier.status == 2) return 2;
    if (isReached(state, tier)) return 1;
    return _rules.keepsServerStatus ? tier.status : 0;
}

std::vector<TierRecord> RewardTierModel::shownTiers(const ActivityEntry& entry) const {
    TierState state = read(entry);
    for (TierRecord& tier : state.info) tier.status = shownStatus(state, tier);
    return state.info;
}

void RewardTierModel::build(const ActivityPtr& entry) {
    _uData = entry;
    const TierState state = read(*entry);
    _startTime = entry->start.value_or(0);
    _endTime = entry->end.value_or(0);
    _total = state.total;
    std::vector<TierItem> items;
    for (const TierRecord& tier : state.info) {
        const int status = shownStatus(state, tier);
        const GiftConfig* row = ActivityCenterData::getActivityCfg(getType(), tier.key);
        items.push_back({.key = tier.key, .status = status, .props = row ? row->prop : std::vector<PropCount>{}});
    }
    // `sorted` matches items to `state.info` by index, so nothing may reorder or drop items before
    // this call.
    items = sorted(std::move(items), state);
    // Worked out before the call below, since the move there gives the items away.
    const bool claimable = std::ranges::any_of(items, [](const TierItem& item) { return item.status == 1; });
    setUData(std::move(items), claimable);
}

std::vector<TierItem> RewardTierModel::sorted(std::vector<TierItem> items, const TierState& state) const {
    switch (_rules.order) {
        case Order::asSent: return items;
        case Order::reachedFirst: {
            // Tiers come out in the order of `info`, so the i-th item is the i-th tier.
            std::vector<std::pair<int, TierItem>> grouped;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const bool reached = isReached(state, state.info[i]);
                // Asks `isReached` again because a kept server status of 1 doesn't prove the tier
                // reached. Claimed, not reached, reached become groups 2, 1, 0 and come out in
                // reverse; the stable sort keeps the sent order within a group.
                grouped.emplace_back(items[i].status == 2 ? 2 : reached ? 0 : 1, items[i]);
            }
            std::ranges::stable_sort(grouped, {}, &std::pair<int, TierItem>::first);
            std::vector<TierItem> ordered;
            for (auto& [group, item] : grouped) ordered.push_back(std::move(item));
            return ordered;
        }
        case Order::newestReachedFirst: {
            std::vector<TierItem> ordered;
            for (TierItem& item : items) {
                if (item.status == 1) {
                    // Inserting at the front reverses the claimable tiers: keys 10, 20, 30 with
                    // statuses 1, 0, 1 come out as 30, 10, 20.
                    ordered.insert(ordered.begin(), std::move(item));
                } else {
                    ordered.push_back(std::move(item));
                }
            }
            return ordered;
        }
    }
    return items;
}

void RewardTierModel::fetchGift(Amount key) {
    sendClaim(key, [this, key](const RewardList& rewards) { onClaimed(key, rewards); });
}

// The rewards are credited before `fetch_success`, so its listeners find them in the warehouse.
// Under `beforeRebuild` they still see the old rows.
void RewardTierModel::onClaimed(Amount key, const RewardList& rewards) {
    const auto announce = [this, &rewards] {
        use<WareHouseData>().updateUserProps_v1(rewards);
        send(fetch_success, rewards);
    };
    if (_rules.announce == Announce::beforeRebuild) announce();
    // Has to precede `build`, which takes the claimed status from the entry.
    markClaimed(key);
    // After the day's end nothing is held, and the claim still shows on the entry of the last build.
    const ActivityPtr held = _rules.rebuildsFromKept ? nullptr : heldEntry();
    if (held || _uData) build(held ? held : _uData);
    if (_rules.announce == Announce::afterRebuild) announce();
    notifyCentre();
}

void RewardTierModel::markClaimed(Amount key) {
    // A list that came while the claim was on its way may not know of it yet.
    ActivityList entries{_uData};
    // The comparison keeps one entry from being handled twice; either pointer may be null, which
    // the loop skips.
    if (const ActivityPtr held = heldEntry(); held != _uData) entries.push_back(held);
    for (const ActivityPtr& entry : entries) {
        if (!entry) continue;
        TierState state = read(*entry);
        const auto tier = std::ranges::find(state.info, key, &TierRecord::key);
        if (tier == state.info.end()) continue;
        tier->status = 2;
        write(*entry, state);
    }
}

// Both bounds count as inside, and a missing one leaves that side open: with 100 to 200, a payment
// at 200 counts and one at 201 doesn't. The rows and `getTotal` follow at the next build.
void RewardTierModel::addToTotal(double amount) {
    const ActivityPtr held = heldEntry();
    if (!held) return;
    const EpochSeconds now = use<ServerTime>().now();
    if ((held->start && now < *held->start) || (held->end && now > *held->end)) return;
    TierState state = read(*held);
    state.total += amount;
    write(*held, state);
    notifyCentre();
}

}  // namespace velmora
