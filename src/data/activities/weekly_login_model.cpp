/*
 * Runs a seven-day login from the activity entry and the configuration table. requestInit copies
 * the entry into the fields that the getters read, and a claim marks its gift in the kept entry
 * before it reloads. The notice is judged from the held entry alone.
 */
#include "data/activities/weekly_login_model.h"

#include <algorithm>

#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

/// An entry without a status list counts every gift as taken.
bool hasStatus(const ActivityEntry& entry) { return entry.data["status"].isArray(); }

std::optional<GiftConfig> rowOf(int day) {
    const GiftConfig* row = ActivityCenterData::getActivityCfg(ActivityType::TYPE_WEEKLY_LOGIN, day);
    return row ? std::optional<GiftConfig>(*row) : std::nullopt;
}

}  // namespace

void WeeklyLoginModel::requestInit() {
    if (const ActivityPtr entry = heldEntry()) {
        _uData = entry;
        const auto state = decode<WeeklyLoginState>(entry->data);
        _day = state.day;
        _startTime = entry->start.value_or(0);
        _endTime = entry->end.value_or(0);
        _status = hasStatus(*entry) ? std::optional(state.status) : std::nullopt;
        // The day, times and statuses are already updated, but the old gift rows stay and no event
        // goes out.
        if (isOver()) return;
        // Judged by the kept row, so if the table had none for today, the next load sends inited
        // again.
        const bool first = !_todayProp;
        _todayProp = rowOf(getDay());
        _price = _todayProp ? _todayProp->price : 0;
        _tomorrowProp = getDay() < kDays ? rowOf(getDay() + 1) : std::nullopt;
        send(first ? inited : status_changed);
    }
    sendStatusMsg(hasNotice());
}

bool WeeklyLoginModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    if (!entry || !hasStatus(*entry)) return false;
    const auto status = decode<WeeklyLoginState>(entry->data).status;
    return std::ranges::find(status, 0) != status.end();
}

int WeeklyLoginModel::getFetchStatus(int grade) const {
    // Both a missing list and a grade outside it read as taken, so no gift is offered by mistake.
    if (!_status || grade < 1 || grade > std::ssize(*_status)) return 1;
    return (*_status)[grade - 1];
}

bool WeeklyLoginModel::fetchGift(int grade) {
    // Read before sending, because a reload for the next day may change _price before the reply
    // comes.
    const Amount price = getPrice();
    return sendRequestToServerPost(WeeklyLoginClaim{.idx = grade},
                                   [this, grade, price](const ReplyTo<WeeklyLoginClaim>& reply) {
                                       if (reply.ok()) onFetched(grade, price, reply.data);
                                   });
}

void WeeklyLoginModel::onFetched(int grade, Amount price, const RewardList& rewards) {
    // Comes before the events, so that a listener asking getFetchStatus already finds the gift
    // taken.
    markTaken(grade);
    use<WareHouseData>().updateUserProps_v1(rewards);
    send(fetch_success, rewards);
    requestInit();
    // Past the day's end the held list is gone and the reload changes nothing: the page still shows the claim, from
    // the list that the model kept.
    if (!heldEntry()) send(status_changed);
    notifyCentre();
    // Only the last gift costs diamonds.
    if (grade == WeeklyLoginClaim::kGifts) use<PlayerData>().updateCash(-price);
}

void WeeklyLoginModel::markTaken(int grade) {
    if (!_uData) return;
    auto state = decode<WeeklyLoginState>(_uData->data);
    if (grade < 1 || grade > std::ssize(state.status)) return;
    state.status[grade - 1] = 1;
    _uData->data = encode(state);
    _status = state.status;
}

}  // namespace velmora
