/*
 * Holds the JSON forms of the player's records that need more than a plain field list, and turns
 * table rewards into reward lists.
 */
#include "rules/records.h"

#include <algorithm>

namespace velmora {
namespace {

template <class Entry>
RewardList rewardsOf(const std::vector<Entry>& entries) {
    RewardList rewards;
    // An entry must unpack into exactly two parts, id first. `obj` stays unset.
    for (const auto& [id, count] : entries) rewards.push_back({id, count});
    return rewards;
}

}  // namespace

void BoundItem::readJson(const Json& json) {
    // Both numbers are read as `Id`, then the slot is narrowed; `writeJson` keeps the same order.
    const auto pair = decode<std::array<Id, 2>>(json);
    slot = static_cast<int>(pair[0]);
    prop_id = pair[1];
}

Json BoundItem::writeJson() const { return Json::array({encode(slot), encode(prop_id)}); }

void HeroRecord::readJson(const Json& json) {
    readFields(json, *this);
    // Runs after the fields are read, so it also raises a negative star to 1.
    star = std::max(star, 1);
}

RewardList toRewards(const std::vector<PropCount>& counts) { return rewardsOf(counts); }
RewardList toRewards(const std::vector<PropAmount>& amounts) { return rewardsOf(amounts); }
RewardList toRewards(const std::vector<BoxReward>& goods) { return rewardsOf(goods); }

void PlayerRecord::readJson(const Json& json) { readFields(json, *this); }

Json PlayerRecord::writeJson() const { return writeFields(*this); }

}  // namespace velmora
