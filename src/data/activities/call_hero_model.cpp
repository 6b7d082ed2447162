/*
 * Keeps the summon ranking's points, boxes and rank reward in step with the server's list. Two
 * entries matter: the held one drives the dots and the draw counting, while the one kept by
 * requestInit still serves the page after the held list is dropped. Local draws are added to the
 * server's score until resetData clears them. Entry data is decoded to a state, changed and
 * encoded back, and claims change it only after a good reply.
 */
#include "data/activities/call_hero_model.h"

#include <algorithm>

#include "base/fields.h"
#include "core/server_time.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

using Type = ActivityType;

// Gives a decoded copy; a change to it reaches the entry only when it is encoded back into `data`.
SummonRankState stateOf(const ActivityEntry& entry) { return decode<SummonRankState>(entry.data); }

/// An entry that says nothing of the rank reward counts as claimed, so that no dot stays lit for it.
int rankStatusOf(const ActivityEntry& entry) {
    return entry.data["rank_status"].isNull() ? 1 : stateOf(entry).rank_status;
}

EpochSeconds now() { return use<ServerTime>().now(); }

}  // namespace

void CallHeroModel::requestInit() {
    if (const ActivityPtr held = heldEntry()) {
        _uData = held;
        _startTime = held->start.value_or(0);
        _endTime = held->end.value_or(0);
        // Local draws stay out of `_score`, since getScore adds them. A fresh list that already
        // counts them needs resetData, or they would count twice.
        _score = stateOf(*held).score;
    }
    sendStatusMsg(hasNotice());
}

bool CallHeroModel::hasNotice() {
    const ActivityPtr held = heldEntry();
    if (!held) return false;
    const SummonRankState state = stateOf(*held);
    // Box status goes from 0 (closed) to 1 (ready to claim) to 2 (claimed), so just 1 lights the
    // dot.
    if (std::ranges::any_of(state.info, [](const SummonBox& box) { return box.status == 1; })) return true;
    // Takes the score from the held entry, as `_score` is still 0 before the first build.
    return rankRewardWaits(state.score + kPointsAHero * _raffleTimes);
}

// Callers check for a held entry first: without one the board reads as final and the reward as
// unclaimed, so the score alone would decide.
bool CallHeroModel::rankRewardWaits(Amount score) const {
    return score >= SummonRankClaim::kLeastScore && checkActivityExpired2() && getFetchBtnStatus() == 0;
}

std::vector<SummonBox> CallHeroModel::getGiftStatus() const {
    return _uData ? stateOf(*_uData).info : std::vector<SummonBox>{};
}

std::array<Amount, CallHeroModel::kBoxes> CallHeroModel::getBoxIndex() const {
    std::array<Amount, kBoxes> thresholds{};
    if (const ActivityPtr held = heldEntry()) {
        const SummonRankState state = stateOf(*held);
        for (std::size_t k = 0; k < thresholds.size() && k < state.info.size(); ++k)
            thresholds[k] = state.info[k].grand;
    }
    return thresholds;
}

const GiftConfig* CallHeroModel::getCfg(int id) const {
    const std::vector<SummonBox> boxes = getGiftStatus();
    if (id < 1 || id > static_cast<int>(boxes.size())) return nullptr;
    // Gift rows are looked up by the box's threshold, not by its position.
    return ActivityCenterData::getActivityCfg(Type::TYPE_CALL_HERO, boxes[id - 1].grand);
}

void CallHeroModel::openBox(int id) {
    const std::vector<SummonBox> boxes = getGiftStatus();
    if (id < 1 || id > static_cast<int>(boxes.size())) return;
    // The run owns the reply: the rewards are credited, whatever became of the page.
    sendRequestToServerPost(SummonBoxClaim{.idx = boxes[id - 1].grand},
                            [this, id](const ReplyTo<SummonBoxClaim>& reply) {
                                if (!reply.ok()) return;
                                // Comes before the events and hasNotice, so that listeners find
                                // the box claimed and its status 1 no longer lights the dot.
                                setBoxStatus(id, 2);
                                send(fetch_success, reply.data.prop);
                                send(status_changed);
                                use<WareHouseData>().updateUserProps_v1(reply.data.prop);
                                sendStatusMsg(hasNotice());
                                notifyCentre();
                            });
}

void CallHeroModel::setBoxStatus(int id, int status) {
    // A list that came while the claim was on its way may not know of it yet.
    ActivityList entries{_uData};
    // Adds the held entry only when it is a different object from the kept one, so page and dots
    // both learn of the claim.
    if (const ActivityPtr held = heldEntry(); held && held != _uData) entries.push_back(held);
    for (const ActivityPtr& entry : entries) {
        if (!entry) continue;
        SummonRankState state = stateOf(*entry);
        // The lists may have changed since the request went out, so the position is checked again
        // for each entry.
        if (id > static_cast<int>(state.info.size())) continue;
        state.info[id - 1].status = status;
        entry->data = encode(state);
    }
}

// Opens boxes on the device as draws happen, without waiting for a new list. With 70 points from
// the server and 3 heroes drawn, the score is 100, and a closed box at 100 opens.
void CallHeroModel::onRaffleHero(int times) {
    if (checkActivityExpired()) return;
    _raffleTimes += times;
    // Not null here, because checkActivityExpired is true when nothing is held.
    const ActivityPtr held = heldEntry();
    SummonRankState state = stateOf(*held);
    const Amount score = state.score + kPointsAHero * _raffleTimes;
    bool opened = false;
    for (SummonBox& box : state.info) {
        if (box.status != 0 || box.grand > score) continue;
        box.status = 1;
        opened = true;
    }
    // `state.score` stays as the server sent it; the draws live in `_raffleTimes` and would count
    // twice if they were added here.
    if (opened) held->data = encode(state);
}

bool CallHeroModel::checkActivityExpired() const {
    const ActivityPtr held = heldEntry();
    return !held || (held->end && now() > *held->end);
}

// A missing `end` counts as 0 here, while checkActivityExpired takes it as no limit.
bool CallHeroModel::checkActivityExpired2() const {
    const ActivityPtr held = heldEntry();
    return !held || now() > held->end.value_or(0) + SummonRankClaim::kFinalDelay;
}

int CallHeroModel::getFetchBtnStatus() const {
    const ActivityPtr held = heldEntry();
    return held ? rankStatusOf(*held) : 0;
}

void CallHeroModel::setFetchBtnStatus(int status) {
    if (const ActivityPtr held = heldEntry()) {
        SummonRankState state = stateOf(*held);
        state.rank_status = status;
        held->data = encode(state);
    }
    // Sent even when no entry is held, so an open page still updates its button.
    send(rank_fetch_state_changed, status);
    sendStatusMsg(hasNotice());
    // The home screen's dot of the centre as well.
    notifyCentre();
}

bool CallHeroModel::claimRankReward(Callback<const RewardList&> callback) {
    return sendRequestToServerPost(SummonRankClaim{}, [this, callback](const ReplyTo<SummonRankClaim>& reply) {
        if (!reply.ok()) return;
        // The rewards are credited and the status stored before the callback runs, so it can read
        // both. After a failed reply nothing changes and the callback is not called.
        use<WareHouseData>().updateUserProps_v1(reply.data.prop);
        setFetchBtnStatus(1);
        callback(reply.data.prop);
    });
}

bool CallHeroModel::fetchBtnHasNotice() const { return heldEntry() && rankRewardWaits(getScore()); }

bool CallHeroModel::rankRewardOpen() const { return heldEntry() && checkActivityExpired2(); }

// With the second box at 200 and the third at 600, 100 points fill 0.25 and 400 points fill 0.75.
// The first threshold plays no part.
double CallHeroModel::barShare(Amount score, const std::array<Amount, kBoxes>& thresholds) {
    const auto second = static_cast<double>(thresholds[1]);
    const auto third = static_cast<double>(thresholds[2]);
    // Also keeps the clamp below valid, which needs an upper bound of at least 0.
    if (third <= 0) return 0;
    const double points = std::clamp(static_cast<double>(score), 0.0, third);
    // A third box no higher than the second leaves the second half nothing to measure.
    if (third <= second) return points >= third ? 1 : points / third / 2;
    if (points <= second) return second > 0 ? points / second / 2 : 0;
    return 0.5 + (points - second) / (third - second) / 2;
}

}  // namespace velmora
