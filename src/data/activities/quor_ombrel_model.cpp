/*
 * Runs a three-tab activity on one entry: the getters decode single members of its data, and
 * successful replies write those members back, so later reads need no fresh list. Access goes
 * through turntableEntry, which keeps the last entry once the day's list is gone, so that claims
 * can still be shown and recorded then. The reply handlers patch the entry first, then send their
 * event, and end by announcing the tab whose dot may have changed. Recharges come in from the
 * player data and raise coins and pay without a request.
 */
#include "data/activities/quor_ombrel_model.h"

#include <algorithm>
#include <cmath>

#include "core/routes/items.h"
#include "core/server_time.h"
#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

constexpr int kClaimed = 2;
constexpr int kSuccess = 1;
constexpr EpochSeconds kSecondsAnHour = 3600;
/// Around each full hour the board may change at any moment, so every call asks for it.
constexpr int kLastMinuteBefore = 55;
// Together the two limits cover minutes 55 to 59 and 0 to 5, both ends included.
constexpr int kFirstMinutesAfter = 5;

EpochSeconds now() { return use<ServerTime>().now(); }

// A member that holds null counts as present too, which getRankFetchStatus relies on.
bool hasMember(const Json& data, std::string_view name) {
    return std::ranges::any_of(data.members(), [name](const auto& member) { return member.first == name; });
}

/// A ranked own row: present, not empty, and within the rewarded ranks.
bool ranksForReward(const TurntableRankData& rank) {
    return rank.rank && rank.rank->rank > 0 && rank.rank->rank <= QuorOmbrelModel::kRewardedRanks;
}

}  // namespace

void QuorOmbrelModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::charge_num_changed,
                [this](const ValueChange<double>& change) { onChargeNumChanged(change); });
}

void QuorOmbrelModel::removeObservers() { stopObserving(use<PlayerData>(), PlayerData::charge_num_changed); }

// While a list is held the cache follows it, even to null; without one, the last entry seen is
// returned. After the list is dropped there is thus an entry only if some call looked for it
// before.
ActivityPtr QuorOmbrelModel::turntableEntry() const {
    // A held list that lacks the entry means the activity is over; no held list means the day has just ended.
    if (use<ActivityCenterData>().getUData()) _lastEntry = heldEntry();
    return _lastEntry;
}

std::optional<TurntableState> QuorOmbrelModel::state() const {
    const ActivityPtr held = turntableEntry();
    if (!held) return std::nullopt;
    return decode<TurntableState>(held->data);
}

void QuorOmbrelModel::write(std::string_view member, Json value) const {
    // Writes into the held entry itself, so the next getter already sees the value. Without an
    // entry the write is dropped.
    if (const ActivityPtr held = turntableEntry()) held->data.set(member, std::move(value));
}

EpochSeconds QuorOmbrelModel::getStartTime() const {
    const ActivityPtr held = turntableEntry();
    return held ? held->start.value_or(0) : 0;
}

EpochSeconds QuorOmbrelModel::getEndTime() const {
    const ActivityPtr held = turntableEntry();
    // An entry without an end reads as 0, which checkActivityExpire takes as over.
    return held ? held->end.value_or(0) : 0;
}

// The end second still belongs to the activity, as the comparison is strict.
bool QuorOmbrelModel::checkActivityExpire() { return !turntableEntry() || now() > getEndTime(); }

bool QuorOmbrelModel::checkActivityRankExpired() const {
    // Without an entry this is false, while checkActivityExpire is then true: no entry means an
    // activity that is over, but no rank reward to claim.
    return turntableEntry() && now() > getEndTime() + kRankClaimDelay;
}

std::optional<TurntableTable> QuorOmbrelModel::getTurnTableData() const {
    const ActivityPtr held = turntableEntry();
    // An absent member gives an empty result, so that callers can tell it from a table whose
    // numbers are zero.
    if (!held || !hasMember(held->data, "turn_table")) return std::nullopt;
    return decode<TurntableTable>(held->data["turn_table"]);
}

std::optional<TurntableDaily> QuorOmbrelModel::getDailyData() const {
    const ActivityPtr held = turntableEntry();
    if (!held || !hasMember(held->data, "daily")) return std::nullopt;
    return decode<TurntableDaily>(held->data["daily"]);
}

std::optional<TurntableRankData> QuorOmbrelModel::getRankData() const {
    const ActivityPtr held = turntableEntry();
    if (!held || !hasMember(held->data, "rank")) return std::nullopt;
    return decode<TurntableRankData>(held->data["rank"]);
}

Amount QuorOmbrelModel::getCoinCount() const {
    const ActivityPtr held = turntableEntry();
    return held ? held->data["score"].asInteger().value_or(0) : 0;
}

Amount QuorOmbrelModel::getPayCount() const {
    const ActivityPtr held = turntableEntry();
    return held ? held->data["pay"].asInteger().value_or(0) : 0;
}

bool QuorOmbrelModel::getRankFetchStatus() const {
    // Present means claimed, whatever it holds, null included.
    const ActivityPtr held = turntableEntry();
    // Without an entry the answer is "claimed", so that no reward is offered.
    return !held || hasMember(held->data, "rank_award");
}

// Any value marks the reward claimed, even 0, since getRankFetchStatus looks only at whether the
// member is there.
void QuorOmbrelModel::setRankFetchStatus(int value) { write("rank_award", Json::ofInteger(value)); }

int QuorOmbrelModel::getChargeRewardFetchStatus(int tier) const {
    const std::optional<TurntableState> held = state();
    // Tiers count from 1, so tier 3 reads place 2 of the list. A tier outside the list reads as 0,
    // not claimed.
    if (!held || tier < 1 || tier > std::ssize(held->pay_gift)) return 0;
    return held->pay_gift[static_cast<std::size_t>(tier - 1)];
}

void QuorOmbrelModel::setChargeRewardFetchStatus(int tier, int value) {
    std::optional<TurntableState> held = state();
    if (!held || tier < 1) return;
    // The server lists one status for each tier; a shorter list is filled with "not claimed".
    if (std::ssize(held->pay_gift) < tier) held->pay_gift.resize(static_cast<std::size_t>(tier), 0);
    // For tier 4 the list {2, 0} has grown to {2, 0, 0, 0} above and becomes {2, 0, 0, 2} here
    // with value 2.
    held->pay_gift[static_cast<std::size_t>(tier - 1)] = value;
    write("pay_gift", encode(held->pay_gift));
}

const GiftConfig* QuorOmbrelModel::getRankCfgData(int value) {
    return ActivityCenterData::getActivityCfg(ActivityType::TYPE_QUOROMBREL_CHARGERANK, value);
}

const GiftConfig* QuorOmbrelModel::rankBandOf(int rank) {
    // A band's row is keyed by its last rank: 1 reads row 1, 2 and 3 read row 3, 4 to 6 read row
    // 6. Every rank past 6 reads row 10, so this sets no upper limit itself; ranksForReward checks
    // that one.
    const int band = rank == 1 ? 1 : rank <= 3 ? 3 : rank <= 6 ? 6 : 10;
    return getRankCfgData(band);
}

const Rows<GiftConfig>& QuorOmbrelModel::getChargeCfgData() {
    return ActivityCenterData::getActivityCfgs(ActivityType::TYPE_QUOROMBREL_CHARGENUM);
}

void QuorOmbrelModel::setCoinCount(std::optional<Amount> count) {
    if (!count || !turntableEntry()) return;
    const Amount old = getCoinCount();
    // An equal count sends no event, so listeners hear real changes only.
    if (*count == old) return;
    write("score", Json::ofInteger(*count));
    send(coin_count_changed, {old, *count});
}

void QuorOmbrelModel::setPayCount(Amount pay) {
    if (!turntableEntry()) return;
    // Read before the write, or both ends of the event would be the same. Unlike the coin count,
    // an unchanged pay is still announced.
    const Amount old = getPayCount();
    write("pay", Json::ofInteger(pay));
    send(pay_count_changed, {old, pay});
}

bool QuorOmbrelModel::page1HasNotice() const {
    const std::optional<TurntableDaily> daily = getDailyData();
    return daily && daily->can_get == 1;
}

bool QuorOmbrelModel::page2HasNotice() const {
    const std::optional<TurntableTable> table = getTurnTableData();
    // Up to 8 buy_times the dot shows whatever times holds; from 9 on only a positive times keeps
    // it.
    return table && (table->info.buy_times <= 8 || table->info.times > 0);
}

bool QuorOmbrelModel::page3HasNotice() const {
    const Rows<GiftConfig>& tiers = getChargeCfgData();
    const Amount pay = getPayCount();
    for (std::size_t tier = 0; tier < tiers.size(); ++tier) {
        const int number = static_cast<int>(tier) + 1;
        // Any status but claimed counts once the pay reaches the tier's value, including the 0
        // read for a tier that the entry does not list.
        if (tiers[tier]->value <= pay && getChargeRewardFetchStatus(number) != kClaimed) return true;
    }
    // The charge tiers above count at any time, but the rank reward raises the dot only after the
    // end and its claim delay have passed.
    if (!checkActivityRankExpired()) return false;
    const std::optional<TurntableRankData> rank = getRankData();
    return rank && ranksForReward(*rank) && !getRankFetchStatus();
}

void QuorOmbrelModel::onChargeNumChanged(const ValueChange<double>& change) {
    // The counter falls only when a fresh list resets it, and that list counts the recharge already.
    if (checkActivityExpire() || change.newValue <= change.oldValue) return;
    // The counter is a double, so the difference is rounded: from 10 to 14.99 it is 4.99 and
    // counts as 5 units, where cutting it off would lose one.
    const auto units = static_cast<Amount>(std::llround(change.newValue - change.oldValue));
    updateCoinCount(units);
    setPayCount(getPayCount() + kPayPerUnit * units);
}

// Tabs are numbered 1 to 3, like the page notices. The entry must be up to date before this call,
// because a listener that asks those methods for the dot reads it.
void QuorOmbrelModel::announce(int tab) {
    send(notice_changed, tab);
    notifyCentre();
}

bool QuorOmbrelModel::getDailyget() {
    return sendRequestToServerPost(TurntableDailyClaim{}, [this](const ReplyTo<TurntableDailyClaim>& reply) {
        if (reply.ok()) onDailyClaimed();
    });
}

void QuorOmbrelModel::onDailyClaimed() {
    CommonNote(Util::getLan("EVENT_24_RECORD3", userData().name));
    send(getButton1_changed);
    updateCoinCount(kDailyCoins);
    if (std::optional<TurntableDaily> daily = getDailyData()) {
        // Cleared before the announcement below, so that page1HasNotice no longer finds the gift.
        daily->can_get = 0;
        write("daily", encode(*daily));
    }
    announce(1);
}

bool QuorOmbrelModel::getLog() {
    return sendRequestToServerPost(TurntableLogRequest{}, [this](const ReplyTo<TurntableLogRequest>& reply) {
        if (reply.ok()) send(turntable_getlog, reply.data);
    });
}

bool QuorOmbrelModel::turnTable(int draw, Amount cost) {
    return sendRequestToServerPost(TurntableDrawRequest{.buy_times = draw},
                                   [this, draw, cost](const ReplyTo<TurntableDrawRequest>& reply) {
                                       // A request can be answered and still be refused, so the
                                       // reply's own status must report success as well. The cost
                                       // is the caller's figure and is not part of the request,
                                       // hence the capture.
                                       if (reply.ok() && reply.data.status == kSuccess) onDrawn(draw, cost, reply.data);
                                   });
}

void QuorOmbrelModel::onDrawn(int draw, Amount cost, const TurntablePrizeReply& reply) {
    // The page finds the prize by the grown number, so it grows first.
    if (std::optional<TurntableTable> table = getTurnTableData()) {
        ++table->info.buy_times;
        write("turn_table", encode(*table));
    }
    send(turn_table_success, draw);
    // The coins are taken only here, after the server has accepted the draw, so a refused or
    // failed one costs nothing locally.
    updateCoinCount(-cost);
    use<WareHouseData>().updateUserProps_v1(reply.add_item);
    announce(2);
}

bool QuorOmbrelModel::resetTable(Amount cost) {
    return sendRequestToServerPost(TurntableResetRequest{.cash = cost},
                                   [this, cost](const ReplyTo<TurntableResetRequest>& reply) {
                                       if (reply.ok() && reply.data.status == kSuccess) onReset(cost, reply.data.info);
                                   });
}

void QuorOmbrelModel::onReset(Amount cost, const TurntableInfo& info) {
    // The reply's table replaces the held one whole, so buy_times and times continue from the
    // server's figures and not from local counting.
    write("turn_table", encode(TurntableTable{info}));
    send(reset_table_success, info);
    // A reset is paid in cash, while a draw is paid in coins.
    use<PlayerData>().updateCash(-cost);
    announce(2);
}

bool QuorOmbrelModel::buyCoin(Amount amount) {
    return sendRequestToServerPost(TurntableBuyCoinsRequest{.num = amount},
                                   [this](const ReplyTo<TurntableBuyCoinsRequest>& reply) {
                                       if (!reply.ok() || reply.data.status != kSuccess) return;
                                       // Both the price and the coins come from the reply, not
                                       // from the amount asked for.
                                       use<PlayerData>().updateCash(-reply.data.cost);
                                       updateCoinCount(reply.data.add_score);
                                   });
}

bool QuorOmbrelModel::sendRankRequest() {
    return sendRequestToServerPost(TurntableRankRequest{}, [this](const ReplyTo<TurntableRankRequest>& reply) {
        if (reply.ok()) onRankData(reply.data);
    });
}

void QuorOmbrelModel::onRankData(const TurntableRankData& data) {
    // Noted only when a board has arrived, so a failed request does not put off the next one.
    _lastRequestRankData = now();
    write("rank", encode(data));
    send(get_rank_data, data);
    announce(3);
}

void QuorOmbrelModel::requestRankData() {
    const EpochSeconds time = now();
    // The first call stands for the model's first use: the board that came with the list is that recent.
    const EpochSeconds last = _lastRequestRankData ? *_lastRequestRankData : *(_lastRequestRankData = time);
    const EpochSeconds minute = time / 60 % 60;
    const bool nearTheHour = minute >= kLastMinuteBefore || minute <= kFirstMinutesAfter;
    // The held board serves within the clock hour of the last request: asked at 14:10, it still
    // answers at 14:30. At 15:06 the hour differs and at 14:56 the full hour is near, so both send
    // a request.
    if (!nearTheHour && time / kSecondsAnHour == last / kSecondsAnHour) {
        // The event goes out even when no board is held, with empty data, so a waiting page gets
        // its answer either way.
        send(get_rank_data, getRankData().value_or(TurntableRankData{}));
        return;
    }
    sendRankRequest();
}

bool QuorOmbrelModel::getRankReward(const TurntableClaim& claim) {
    return sendRequestToServerPost(TurntableRankClaim{.rank = claim.rank},
                                   [this, claim](const ReplyTo<TurntableRankClaim>& reply) {
                                       if (reply.ok()) onRankReward(claim, reply.data);
                                   });
}

void QuorOmbrelModel::onRankReward(const TurntableClaim& claim, const RewardList& rewards) {
    // Recorded before the announcement, so that page3HasNotice no longer counts the rank reward.
    setRankFetchStatus(1);
    send(get_rank_reward, claim);
    use<WareHouseData>().updateUserProps_v1(rewards);
    use<ItemRoutes>().PropRewardNewLayerEntry(rewards);
    announce(3);
}

bool QuorOmbrelModel::getChargeReward(const TurntableClaim& claim) {
    return sendRequestToServerPost(TurntableTierClaim{.num = claim.index},
                                   [this, claim](const ReplyTo<TurntableTierClaim>& reply) {
                                       if (reply.ok() && reply.data.status == kSuccess)
                                           onChargeReward(claim, reply.data.add_item);
                                   });
}

void QuorOmbrelModel::onChargeReward(const TurntableClaim& claim, const RewardList& rewards) {
    // The claim's index counts from 1, as the setter expects. Marking it first keeps this tier out
    // of the dot that announce refreshes.
    setChargeRewardFetchStatus(claim.index, kClaimed);
    send(get_charge_reward, claim);
    use<WareHouseData>().updateUserProps_v1(rewards);
    use<ItemRoutes>().PropRewardNewLayerEntry(rewards);
    announce(3);
}

}  // namespace velmora
