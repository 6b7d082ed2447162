/*
 * Keeps three views of the fund in step: the decoded _state, its sorted copy _list, which the page
 * reads, and the encoded data of the entry. requestInit fills them, and a purchase or a claim then
 * edits _state and writes it back through store. sortList does more than sort: it also turns
 * reached rows claimable, so it has to run before _list is shown or checkStatus looks for a dot.
 */
#include "data/activities/growth_plan_model.h"

#include <algorithm>

#include "core/toast.h"
#include "core/util.h"
#include "data/player_data.h"
#include "data/replies.h"

namespace velmora {
namespace {

/// Claimable rows come first, then the ones still out of reach, then the claimed.
int rankOf(int status) { return status == 1 ? 0 : status == 0 ? 1 : 2; }

// Only a row of status 0 can be reached, so a claimed row never opens again. A row for level 10 is
// reached from player level 10 on.
bool reached(const FundLevel& row) { return row.status == 0 && row.level <= use<PlayerData>().getLevel(); }

}  // namespace

void GrowthPlanModel::initObservers() {
    observeOnce(use<PlayerData>(), PlayerData::level_changed, [this] { notifyCentre(); });
}

void GrowthPlanModel::requestInit() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return;
    _uData = entry;
    _state = decode<GrowthFundState>(entry->data);
    sortList();
    // Set before inited goes out, so that a listener asking isBought gets the answer of this
    // build.
    _buyStatus = _state.status;
    send(inited);
    checkStatus();
}

void GrowthPlanModel::sortList() {
    bool changed = false;
    for (FundLevel& row : _state.info) {
        if (reached(row)) {
            row.status = 1;
            changed = true;
        }
    }
    // Rank decides first and level second: level 10 claimed, level 30 out of reach and level 20
    // claimable come out as 20, 30, 10.
    std::ranges::stable_sort(_state.info, {},
                             [](const FundLevel& row) { return std::pair(rankOf(row.status), row.level); });
    _list = _state.info;
    // Only a promotion is written back here; a mere change of order stays in _state until the next
    // store.
    if (changed) store();
}

void GrowthPlanModel::checkStatus() const {
    sendStatusMsg(std::ranges::any_of(_list, [](const FundLevel& row) { return row.status == 1; }));
}

void GrowthPlanModel::store() {
    if (!_uData) return;
    _uData->data = encode(_state);
    // Once the day's list has been dropped, the kept entry is the only one to write.
    if (heldEntry() == _uData) use<ActivityCenterData>().setActivityDataByType(getType(), _uData);
}

bool GrowthPlanModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    if (!entry) return false;
    const auto state = decode<GrowthFundState>(entry->data);
    // Reads the entry rather than _list, so it works before any build, and counts rows that the
    // player has reached but sortList has not yet promoted.
    return std::ranges::any_of(state.info, [](const FundLevel& row) { return row.status == 1 || reached(row); });
}

Amount GrowthPlanModel::diamondsOf(int level) {
    const GiftConfig* config = ActivityCenterData::getActivityCfg(ActivityType::TYPE_GROWTH_PLAN, level);
    return config && !config->prop.empty() ? config->prop.front().num : 0;
}

void GrowthPlanModel::setBuyStatus(int state) {
    // An unchanged status sends no event and writes nothing.
    if (state == _buyStatus) return;
    _buyStatus = state;
    send(buy_status_changed);
    _state.status = state;
    store();
}

void GrowthPlanModel::updateState(int level, int state) {
    auto row = std::ranges::find(_state.info, level, &FundLevel::level);
    if (row == _state.info.end()) return;
    row->status = state;
    // Copied before sortList reorders the vector, after which the iterator may point at another
    // row.
    const FundLevel changed = *row;
    sortList();
    send(state_changed, changed);
    checkStatus();
    store();
}

bool GrowthPlanModel::requestBuy() {
    return sendAndApply(FundBuyRequest{}, [this](const FundBuyRequest::Reply& reply) {
        setBuyStatus(1);
        auto& player = use<PlayerData>();
        if (reply.use.gold != 0) player.updateGold(-reply.use.gold);
        if (reply.use.cash != 0) player.updateCash(-reply.use.cash);
        CommonNote(Util::getLan("EL_BUY_SUC"), NoteType::rise);
    });
}

bool GrowthPlanModel::requestGetReward(int level) {
    return sendAndApply(FundClaim{.idx = level}, [this](const FundClaim::Reply& reply) {
        // The fund always pays in diamonds, whatever the reward names.
        if (!reply.prop.empty() && reply.prop.front().num != 0) {
            const Amount diamonds = reply.prop.front().num;
            use<PlayerData>().updateCash(diamonds);
            CommonNote(Util::getLan("Diamond") + " +" + std::to_string(diamonds), NoteType::rise);
        }
        // The level comes from the reply, not from the request, and 2 marks its row claimed.
        updateState(static_cast<int>(reply.idx), 2);
        notifyCentre();
    });
}

}  // namespace velmora
