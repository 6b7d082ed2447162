#include "data/activities/tier_models.h"

#include "data/player_data.h"
#include "data/pve_data.h"
#include "link/requests.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

using Type = ActivityType;

/// Reads and writes one kind of tier record: `State` has `info`, whose elements have the key and `status`.
template <class State, auto Key>
struct TierCodec {
    static TierState read(const ActivityEntry& entry) {
        const auto state = decode<State>(entry.data);
        TierState tiers;
        if constexpr (requires { state.total; }) tiers.total = state.total;
        for (const auto& tier : state.info) tiers.info.push_back({static_cast<Amount>(tier.*Key), tier.status});
        return tiers;
    }
    static void write(ActivityEntry& entry, const TierState& tiers) {
        auto state = decode<State>(entry.data);
        if constexpr (requires { state.total; }) state.total = tiers.total;
        for (std::size_t i = 0; i < state.info.size() && i < tiers.info.size(); ++i)
            state.info[i].status = tiers.info[i].status;
        entry.data = encode(state);
    }
};

using GradeTiers = TierCodec<RechargeFeedbackState, &GradeTier::grade>;
using GrandTiers = TierCodec<GrandTotalState, &GrandTier::grand>;
using LevelTiers = TierCodec<LevelRushState, &LevelTier::level>;
using StageTiers = TierCodec<StageRushState, &StageTier::pass>;

template <class Claim>
bool claim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    // The run owns the reply: the rewards are credited, whatever became of the page.
    return sendRequestToServerPost(Claim{.idx = key}, [onSuccess = std::move(onSuccess)](const auto& reply) {
        if (reply.ok()) onSuccess(reply.data.prop);
    });
}

bool totalReaches(const TierState& state, const TierRecord& tier) {
    return state.total >= static_cast<double>(tier.key);
}

/// A rise of the recharge counter, which a payment raises by its price.
double recharged(const ValueChange<double>& change) {
    return change.newValue > change.oldValue ? change.newValue - change.oldValue : 0;
}

}  // namespace

ChargeFeedbackModel::ChargeFeedbackModel()
    : RewardTierModel(Type::TYPE_CHARGE_FEEDBACK, {.order = Order::asSent,
                                                   .announce = Announce::afterRebuild,
                                                   .keepsServerStatus = true,
                                                   .rebuildsFromKept = true}) {}

void ChargeFeedbackModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::charge_num_changed, [this](const ValueChange<double>& change) {
        if (const double amount = recharged(change); amount > 0) addToTotal(amount);
    });
}

void ChargeFeedbackModel::resetData() { use<PlayerData>().setChargeNum(0); }

TierState ChargeFeedbackModel::read(const ActivityEntry& entry) const { return GradeTiers::read(entry); }
void ChargeFeedbackModel::write(ActivityEntry& entry, const TierState& state) const { GradeTiers::write(entry, state); }
bool ChargeFeedbackModel::isReached(const TierState& state, const TierRecord& tier) const {
    return totalReaches(state, tier);
}
bool ChargeFeedbackModel::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    return claim<RechargeFeedbackClaim>(key, std::move(onSuccess));
}

TotalChargeModel::TotalChargeModel()
    : RewardTierModel(Type::TYPE_TOTAL_CHARGE,
                      {.order = Order::reachedFirst, .announce = Announce::beforeRebuild, .keepsServerStatus = true}) {}

void TotalChargeModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::charge_num_changed, [this](const ValueChange<double>& change) {
        if (const double amount = recharged(change); amount > 0) addToTotal(amount);
    });
}

TierState TotalChargeModel::read(const ActivityEntry& entry) const { return GrandTiers::read(entry); }
void TotalChargeModel::write(ActivityEntry& entry, const TierState& state) const { GrandTiers::write(entry, state); }
bool TotalChargeModel::isReached(const TierState& state, const TierRecord& tier) const {
    return totalReaches(state, tier);
}
bool TotalChargeModel::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    return claim<RechargeTotalClaim>(key, std::move(onSuccess));
}

TotalConsumptionModel::TotalConsumptionModel()
    : RewardTierModel(Type::TYPE_TOTAL_CONSUMPTION,
                      {.order = Order::reachedFirst, .announce = Announce::beforeRebuild, .keepsServerStatus = true}) {}

void TotalConsumptionModel::initObservers() {
    // Diamonds lost for any reason were spent; diamonds gained count for nothing.
    observeOnce(use<PlayerData>(), PlayerData::cash_changed, [this](const ValueChange<Amount>& change) {
        if (change.oldValue > change.newValue) addToTotal(static_cast<double>(change.oldValue - change.newValue));
    });
}

TierState TotalConsumptionModel::read(const ActivityEntry& entry) const { return GrandTiers::read(entry); }
void TotalConsumptionModel::write(ActivityEntry& entry, const TierState& state) const {
    GrandTiers::write(entry, state);
}
bool TotalConsumptionModel::isReached(const TierState& state, const TierRecord& tier) const {
    return totalReaches(state, tier);
}
bool TotalConsumptionModel::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    return claim<ConsumeTotalClaim>(key, std::move(onSuccess));
}

LimitGradeModel::LimitGradeModel()
    : RewardTierModel(Type::TYPE_LIMIT_GRADE,
                      {.order = Order::reachedFirst, .announce = Announce::afterRebuild, .keepsServerStatus = false}) {}

void LimitGradeModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::level_changed, [this] { notifyCentre(); });
}

TierState LimitGradeModel::read(const ActivityEntry& entry) const { return LevelTiers::read(entry); }
void LimitGradeModel::write(ActivityEntry& entry, const TierState& state) const { LevelTiers::write(entry, state); }
bool LimitGradeModel::isReached(const TierState&, const TierRecord& tier) const {
    return use<PlayerData>().getLevel() >= tier.key;
}
bool LimitGradeModel::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    return claim<LevelRushClaim>(key, std::move(onSuccess));
}

TimedTurningModel::TimedTurningModel()
    : RewardTierModel(
          Type::TYPE_TIMED_TURNING,
          {.order = Order::newestReachedFirst, .announce = Announce::afterRebuild, .keepsServerStatus = false}) {}

void TimedTurningModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::battle_win, [this] {
        if (heldEntry()) notifyCentre();
    });
}

TierState TimedTurningModel::read(const ActivityEntry& entry) const { return StageTiers::read(entry); }
void TimedTurningModel::write(ActivityEntry& entry, const TierState& state) const { StageTiers::write(entry, state); }
bool TimedTurningModel::isReached(const TierState&, const TierRecord& tier) const {
    return PveData::pvePassed(tier.key);
}
bool TimedTurningModel::offers(const TierState& state, const TierRecord& tier) const {
    return tier.status == 1 || RewardTierModel::offers(state, tier);
}
bool TimedTurningModel::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    return claim<StageRushClaim>(key, std::move(onSuccess));
}

}  // namespace velmora
