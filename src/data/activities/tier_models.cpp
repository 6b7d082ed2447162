/*
 * Fits five tiered activities to one shared tier model. TierModelOf turns each activity's own
 * record into a TierState and back and sends its claim, while the classes further down supply the
 * options, the events to observe and the test for a reached tier. Three of them add to a total as
 * player data changes; the level and stage ones read their progress directly from the game's data
 * and only notify the centre.
 */
#include "data/activities/tier_models.h"

#include "data/player_data.h"
#include "data/pve_data.h"
#include "link/requests.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

using Type = ActivityType;

bool totalReaches(const TierState& state, const TierRecord& tier) {
    // Meeting the key exactly is enough: a total of 30 reaches the tier with key 30.
    return state.total >= static_cast<double>(tier.key);
}

/// A rise of the recharge counter, which a payment raises by its price.
double recharged(const ValueChange<double>& change) {
    // From 50 to 80 gives 30; a fall, such as 80 to 0, gives 0 and so never lowers a total.
    return change.newValue > change.oldValue ? change.newValue - change.oldValue : 0;
}

}  // namespace

template <class State, auto Key, class Claim>
TierState TierModelOf<State, Key, Claim>::read(const ActivityEntry& entry) const {
    const auto state = decode<State>(entry.data);
    TierState tiers;
    // A record without a total compiles too, and leaves the one in TierState at its default.
    if constexpr (requires { state.total; }) tiers.total = state.total;
    for (const auto& tier : state.info) tiers.info.push_back({static_cast<Amount>(tier.*Key), tier.status});
    return tiers;
}

template <class State, auto Key, class Claim>
void TierModelOf<State, Key, Claim>::write(ActivityEntry& entry, const TierState& tiers) const {
    // Starting from the stored record keeps what TierState is not written back for, such as the
    // keys. Statuses are matched by index, so `tiers` must still be in the order that read gave;
    // surplus tiers on either side are left alone.
    auto state = decode<State>(entry.data);
    if constexpr (requires { state.total; }) state.total = tiers.total;
    for (std::size_t i = 0; i < state.info.size() && i < tiers.info.size(); ++i)
        state.info[i].status = tiers.info[i].status;
    entry.data = encode(state);
}

template <class State, auto Key, class Claim>
bool TierModelOf<State, Key, Claim>::sendClaim(Amount key, std::function<void(const RewardList&)> onSuccess) {
    // The run owns the reply: the rewards are credited, whatever became of the page.
    return sendRequestToServerPost(Claim{.idx = key}, [onSuccess = std::move(onSuccess)](const auto& reply) {
        // A refused claim ends here, without a call to onSuccess.
        if (reply.ok()) onSuccess(reply.data.prop);
    });
}

template class TierModelOf<RechargeFeedbackState, &GradeTier::grade, RechargeFeedbackClaim>;
// Two activities share this record and key and differ only in the claim type, so each has its own
// instantiation.
template class TierModelOf<GrandTotalState, &GrandTier::grand, RechargeTotalClaim>;
template class TierModelOf<GrandTotalState, &GrandTier::grand, ConsumeTotalClaim>;
template class TierModelOf<LevelRushState, &LevelTier::level, LevelRushClaim>;
template class TierModelOf<StageRushState, &StageTier::pass, StageRushClaim>;

ChargeFeedbackModel::ChargeFeedbackModel()
    : TierModelOf(Type::TYPE_CHARGE_FEEDBACK, {.order = Order::asSent,
                                               .announce = Announce::afterRebuild,
                                               .keepsServerStatus = true,
                                               .rebuildsFromKept = true}) {}

void ChargeFeedbackModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::charge_num_changed, [this](const ValueChange<double>& change) {
        if (const double amount = recharged(change); amount > 0) addToTotal(amount);
    });
}

// If the observer above hears of this reset, recharged turns the fall into 0 and the total stays
// as the list gave it.
void ChargeFeedbackModel::resetData() { use<PlayerData>().setChargeNum(0); }

bool ChargeFeedbackModel::isReached(const TierState& state, const TierRecord& tier) const {
    return totalReaches(state, tier);
}

TotalChargeModel::TotalChargeModel()
    : TierModelOf(Type::TYPE_TOTAL_CHARGE,
                  {.order = Order::reachedFirst, .announce = Announce::beforeRebuild, .keepsServerStatus = true}) {}

void TotalChargeModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::charge_num_changed, [this](const ValueChange<double>& change) {
        // Fed by the same counter as ChargeFeedbackModel, but added to this model's own total: one
        // payment counts in both.
        if (const double amount = recharged(change); amount > 0) addToTotal(amount);
    });
}

bool TotalChargeModel::isReached(const TierState& state, const TierRecord& tier) const {
    return totalReaches(state, tier);
}

TotalConsumptionModel::TotalConsumptionModel()
    : TierModelOf(Type::TYPE_TOTAL_CONSUMPTION,
                  {.order = Order::reachedFirst, .announce = Announce::beforeRebuild, .keepsServerStatus = true}) {}

void TotalConsumptionModel::initObservers() {
    // Diamonds lost for any reason were spent; diamonds gained count for nothing.
    observeOnce(use<PlayerData>(), PlayerData::cash_changed, [this](const ValueChange<Amount>& change) {
        // A balance going from 500 to 380 adds 120. The test also keeps the difference positive.
        if (change.oldValue > change.newValue) addToTotal(static_cast<double>(change.oldValue - change.newValue));
    });
}

bool TotalConsumptionModel::isReached(const TierState& state, const TierRecord& tier) const {
    return totalReaches(state, tier);
}

LimitGradeModel::LimitGradeModel()
    : TierModelOf(Type::TYPE_LIMIT_GRADE,
                  {.order = Order::reachedFirst, .announce = Announce::afterRebuild, .keepsServerStatus = false}) {}

void LimitGradeModel::initObservers() {
    // No total is kept here, as isReached asks for the level itself; a change of level only has to
    // make the centre look again.
    observeOnce(use<PlayerData>(), PlayerData::level_changed, [this] { notifyCentre(); });
}

bool LimitGradeModel::isReached(const TierState&, const TierRecord& tier) const {
    return use<PlayerData>().getLevel() >= tier.key;
}

TimedTurningModel::TimedTurningModel()
    : TierModelOf(
          Type::TYPE_TIMED_TURNING,
          {.order = Order::newestReachedFirst, .announce = Announce::afterRebuild, .keepsServerStatus = false}) {}

void TimedTurningModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::battle_win, [this] {
        // Battles are won with or without this activity, so the centre is told only while an entry
        // is held.
        if (heldEntry()) notifyCentre();
    });
}

bool TimedTurningModel::isReached(const TierState&, const TierRecord& tier) const {
    // The tier's key is the stage to ask about, so passing a later stage is not compared with it
    // here.
    return PveData::pvePassed(tier.key);
}
bool TimedTurningModel::offers(const TierState& state, const TierRecord& tier) const {
    // A tier with status 1 is offered without asking further; the base rule decides for every
    // other status.
    return tier.status == 1 || RewardTierModel::offers(state, tier);
}

}  // namespace velmora
