/*
 * Fetches the list of running activities, splits it into those inside the centre and those with an
 * icon of their own, and answers which are shown and which have a notice. The received list and
 * the two screen lists are filled with the same entry objects, so a model's change in place shows
 * in both. When the day ends all three are emptied, and the next requestInit fetches again.
 * Notices come from the models, which have to be registered by type before they can be asked.
 */
#include "data/activity_center_data.h"

#include <tuple>

#include "base/clock.h"
#include "core/logger.h"
#include "core/routes/activities.h"
#include "core/server_time.h"
#include "link/requests.h"
#include "rules/lists.h"

namespace velmora {
namespace {

using Type = ActivityType;
// Any type that is not listed here counts as outside the centre.
constexpr std::array kInCenterTypes{
    Type::TYPE_LIMIT_GRADE,      Type::TYPE_TIMED_TURNING,        Type::TYPE_GROWTH_PLAN,  Type::TYPE_TOTAL_CONSUMPTION,
    Type::TYPE_CHARGE_FEEDBACK,  Type::TYPE_LIMIT_RECRUIT_HERO,   Type::TYPE_SIGN_IN,      Type::TYPE_TEMP_SHELTER,
    Type::TYPE_RECRUIT_DISCOUNT, Type::TYPE_WEEKLY_LOGIN,         Type::TYPE_WELFARE_WEEK, Type::TYPE_EQUIP_STRENGTHEN,
    Type::TYPE_CALL_HERO,        Type::TYPE_STRENGTHEN_FAVORABLE, Type::TYPE_DUANWU,       Type::TYPE_TOTAL_CHARGE};

}  // namespace

void ActivityCenterData::requestInit() {
    // Sends a copy, so a listener that ends up in clear() does not destroy the list while it is
    // being sent.
    if (_uData) return send(inited, ActivityList(*_uData));
    sendRequestToServerPort2(ActivityListRequest{}, [this](const auto& reply) {
        if (reply.ok()) requestInitCallback(reply.data);
    });
}

void ActivityCenterData::requestInitCallback(const std::vector<ActivityEntry>& entries) {
    clear();
    ActivityList list;
    for (const ActivityEntry& entry : entries) {
        auto& shown = checkIsInCenterActivity(entry.type) ? _inCenterActivities : _outofCenterActivities;
        shown.push_back(list.emplace_back(std::make_shared<ActivityEntry>(entry)));
    }
    _uData = list;
    // The chest activity keeps its icon even if the reply does not name it. It is then missing
    // from the received list, so getActivityDataByType gives null for it.
    if (!checkIsOutOfCenterActivity(TYPE_OPEN_CHEST)) {
        _outofCenterActivities.push_back(std::make_shared<ActivityEntry>(ActivityEntry{.type = TYPE_OPEN_CHEST}));
    }
    // The fresh totals hold what was counted locally, so the counters must be reset before anyone adds them up.
    for (const auto& [type, activity] : _activityList) activity->resetData();
    startCountdown();
    send(inited, list);
}

void ActivityCenterData::startCountdown() {
    // At 3,600 seconds into the day 82,800 are left; exactly on the boundary the result is a whole
    // day, not 0.
    const auto secondsLeft = kSecondsPerDay - use<ServerTime>().now() % kSecondsPerDay;
    _dayEnd.emplace(static_cast<double>(secondsLeft), CountdownParam{.finishCallback = [this] {
                        clear();
                        startCountdown();
                    }});
    _dayEnd->start();
}

ActivityPtr ActivityCenterData::getActivityDataByType(int type) const {
    return _uData ? findBy(*_uData, &ActivityEntry::type, type) : nullptr;
}

void ActivityCenterData::setActivityDataByType(int type, const ActivityPtr& entry) {
    if (_uData)
        std::ranges::replace_if(
            *_uData, [type](const ActivityPtr& held) { return held->type == type; }, entry);
}

void ActivityCenterData::removeActivity(int type) {
    const auto isOfType = [type](const ActivityPtr& entry) { return entry->type == type; };
    if (!eraseFirst(_inCenterActivities, isOfType)) eraseFirst(_outofCenterActivities, isOfType);
}

void ActivityCenterData::clear() {
    _uData.reset();
    _inCenterActivities.clear();
    _outofCenterActivities.clear();
}

const ActivityList& ActivityCenterData::getActivitiesInCenter() {
    // Sorts a copy, because asking a model for its notice can remove its entry from the member
    // list in the middle of the sort.
    ActivityList sorted = _inCenterActivities;
    sortByKey(sorted, [this](const ActivityPtr& entry) {
        const bool hasNotice = activityHasNotice(entry->type);
        const ActivityPtr held = hasNotice ? getActivityDataByType(entry->type) : nullptr;
        // False sorts before true, and the start is negated to put the newest first: with notices,
        // starts of 200 and 100 give -200 and -100. Without an entry activity the first key is
        // true for all and decides nothing.
        return std::tuple(entry->type != _entryType, !hasNotice, held ? -held->start.value_or(0) : 0);
    });
    // A model that finds itself finished when it is asked leaves the list.
    std::erase_if(sorted, [this](const ActivityPtr& entry) { return !std::ranges::count(_inCenterActivities, entry); });
    std::erase_if(sorted, [this](const ActivityPtr& entry) { return !hasCentrePage(entry->type); });
    return _inCenterActivities = std::move(sorted);
}

bool ActivityCenterData::checkIsInCenterActivity(int type) { return std::ranges::count(kInCenterTypes, type) > 0; }

bool ActivityCenterData::checkIsOutOfCenterActivity(int type) const {
    return findBy(_outofCenterActivities, &ActivityEntry::type, type) != nullptr;
}

bool ActivityCenterData::isShown(int type) const {
    return checkIsOutOfCenterActivity(type) || findBy(_inCenterActivities, &ActivityEntry::type, type) != nullptr;
}

void ActivityCenterData::initActivityList() {
    // Registration comes first, since the loop reaches only models that are already in the map.
    use<ActivityRoutes>().registerActivityModels();
    for (const auto& [type, activity] : _activityList) activity->initObservers();
}

// A type without a model gets the shared default object, so callers need no null check. The
// contains() test keeps operator[] from inserting a null pointer.
Activity& ActivityCenterData::model(int type) { return _activityList.contains(type) ? *_activityList[type] : _absent; }

bool ActivityCenterData::activityHasNotice(int type) {
    // While no list is held the model is not asked, and the answer is no.
    const bool hasNotice = _uData && model(type).hasNotice();
    ldebug("activity", type, "has notice", hasNotice);
    return hasNotice;
}

bool ActivityCenterData::activityCenterHasNotice() {
    // A copy, since a model that finds itself finished leaves the list.
    return std::ranges::any_of(ActivityList(_inCenterActivities), [this](const ActivityPtr& entry) {
        return hasCentrePage(entry->type) && activityHasNotice(entry->type);
    });
}

void ActivityCenterData::onActivityStatusChanged(int type) {
    if (!_activityList.contains(type)) return;
    send(checkIsInCenterActivity(type) ? activity_center_status_changed : activity_status_changed, type);
}

}  // namespace velmora
