#include "data/activities/sign_in_model.h"

#include <algorithm>

#include "data/gift_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

bool isSigned(const SignInReward& day) { return day.status == 1 || day.status == 2; }

int signedDays(const WeekRecord& week) { return static_cast<int>(std::ranges::count_if(week.week_list, isSigned)); }

/// Whether the week holds something to claim now: today's reward, or the bonus of five signed days.
bool claimable(const WeekRecord& week) {
    const SignInReward* today = findBy(week.week_list, &SignInReward::id, week.day);
    if (today && today->status == 0) return true;
    return signedDays(week) >= SignInModel::kDaysForTheBonus && week.extra_gift.status == 0;
}

}  // namespace

void SignInModel::requestInit() {
    if (const ActivityPtr entry = heldEntry()) build(entry);
}

void SignInModel::build(const ActivityPtr& entry) {
    _uData = entry;
    const auto week = decode<WeekRecord>(entry->data);
    _weekday = week.day;
    List rows;
    int position = 0;
    for (const SignInReward& day : week.week_list) {
        const SignInRow row{++position, day.prop_id, day.amount, day.double_, day.status};
        if (day.id == week.day) {
            rows.insert(rows.begin(), row);
        } else {
            rows.push_back(row);
        }
    }
    _signedDays = signedDays(week);
    const SignInReward& bonus = week.extra_gift;
    rows.insert(rows.begin(), SignInRow{kBonusRow, bonus.prop_id, bonus.amount, -1, bonus.status});
    setUData(std::move(rows), claimable(week));
}

bool SignInModel::hasNotice() {
    const ActivityPtr entry = heldEntry();
    return entry && claimable(decode<WeekRecord>(entry->data));
}

bool SignInModel::fetchGift(int id) {
    const Callback<const SignInClaim&> announce{owner(),
                                                [this](const SignInClaim& claim) { send(fetch_success, claim); }};
    return id == kBonusRow ? GiftData::requestWeekExtra(announce) : GiftData::requestWeekAward(id, announce);
}

void SignInModel::weekClaimed(int id, int status) {
    // The held list may have been dropped at the day's end, or replaced, while the claim was on its way; a list of
    // the next week knows nothing of it.
    ActivityPtr held = heldEntry();
    if (held && _uData && held->start != _uData->start) held = nullptr;
    for (const ActivityPtr& entry : {held, _uData == held ? nullptr : _uData}) {
        if (!entry) continue;
        auto week = decode<WeekRecord>(entry->data);
        if (id == kBonusRow) {
            week.extra_gift.status = status != 0 ? status : 1;
        } else if (SignInReward* day = findBy(week.week_list, &SignInReward::id, id);
                   day && isSigned({.status = status})) {
            day->status = status;  // As the player record keeps it.
        }
        entry->data = encode(week);
    }
    if (const ActivityPtr shown = held ? held : _uData) build(shown);
    notifyCentre();
}

}  // namespace velmora
