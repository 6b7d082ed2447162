#include "data/activities/equip_strengthen_model.h"

#include "data/player_data.h"
#include "data/replies.h"
#include "rules/api/activities.h"

namespace velmora {

EquipStrengthenModel::EquipStrengthenModel()
    : RewardTierModel(ActivityType::TYPE_EQUIP_STRENGTHEN,
                      {.order = Order::reachedFirst, .announce = Announce::beforeRebuild, .keepsServerStatus = true}) {}

void EquipStrengthenModel::resetData() {
    auto& player = use<PlayerData>();
    player.setStrengthenScore(0);
    player.setDiscountTimes(0);
}

TierState EquipStrengthenModel::read(const ActivityEntry& entry) const {
    const auto state = decode<StrengthenScoreState>(entry.data);
    // The stones used since the list was sent are counted here until the next one.
    TierState tiers{.total = static_cast<double>(state.score + use<PlayerData>().getStrengthenScore())};
    for (const GrandTier& tier : state.info) tiers.info.push_back({tier.grand, tier.status});
    return tiers;
}

void EquipStrengthenModel::write(ActivityEntry& entry, const TierState& tiers) const {
    // Only the statuses: the score stays the server's, so that the local count is never added twice.
    auto state = decode<StrengthenScoreState>(entry.data);
    for (std::size_t i = 0; i < state.info.size() && i < tiers.info.size(); ++i)
        state.info[i].status = tiers.info[i].status;
    entry.data = encode(state);
}

bool EquipStrengthenModel::isReached(const TierState& state, const TierRecord& tier) const {
    // A tier that the server found reached stays so, whatever was counted here.
    return tier.status == 1 || state.total >= static_cast<double>(tier.key);
}

bool EquipStrengthenModel::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    // The run owns the reply: the rewards are credited, whatever became of the page.
    return sendAndApply(StrengthenTierClaim{.idx = key},
                        [onSuccess = std::move(onSuccess)](const TierClaimReply& reply) { onSuccess(reply.prop); });
}

}  // namespace velmora
