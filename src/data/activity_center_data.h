#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/countdown.h"
#include "core/game_tables.h"
#include "core/observer.h"
#include "rules/api/activity_list.h"
#include "rules/constants.h"

namespace velmora {

/// What the registry asks of an activity's model. These defaults are the answers of an activity that has none.
class Activity {
public:
    virtual ~Activity() = default;
    virtual bool hasNotice() { return false; }
    virtual bool checkActivityExpire() { return true; }
    /// Runs on every entry of the home screen, so it must not add a listener twice.
    virtual void initObservers() {}
    /// A fresh list has arrived, whose totals include whatever was counted locally.
    virtual void resetData() {}
};

/// Models change their entry in place.
using ActivityPtr = std::shared_ptr<ActivityEntry>;
using ActivityList = std::vector<ActivityPtr>;

/// The running activities, and the model of each kind.
class ActivityCenterData : public Observer, public ActivityType {
public:
    static constexpr Event<ActivityList> inited{"inited"};
    // Each carries the type: the first for an activity inside the centre, the second for any other.
    static constexpr Event<int> activity_center_status_changed{"activity_center_status_changed"};
    static constexpr Event<int> activity_status_changed{"activity_status_changed"};

    static const GiftConfig* getActivityCfg(int type, std::int64_t value) { return gameData().findGift(type, value); }
    static const Rows<GiftConfig>& getActivityCfgs(int type) { return gameData().giftsOfType(type); }
    static const std::vector<GiftConfig>& getActivities() { return gameData().giftconf; }

    /// Ends in "inited": at once when the list is held, else after fetching it.
    void requestInit();
    void requestInitCallback(const std::vector<ActivityEntry>& entries);
    /// The list as it was received; absent before that, and after the day's end.
    const std::optional<ActivityList>& getUData() const { return _uData; }
    ActivityPtr getActivityDataByType(int type) const;
    /// In the received list only.
    void setActivityDataByType(int type, const ActivityPtr& entry);
    /// Takes a finished activity off the screens. The received list keeps it.
    void removeActivity(int type);
    void clear();

    /// Those with a page: the entry activity first, then those with a notice from the newest down, then the rest.
    const ActivityList& getActivitiesInCenter();
    const ActivityList& getActivitiesOutofCenter() const { return _outofCenterActivities; }
    static bool checkIsInCenterActivity(int type);
    /// Whether the activity has an icon of its own now.
    bool checkIsOutOfCenterActivity(int type) const;
    /// Whether it is held and has not been taken off the screens as finished.
    bool isShown(int type) const;
    void setEntryActivity(std::optional<int> type) { _entryType = type; }

    /// Has the models registered, and lets each subscribe.
    void initActivityList();
    /// The model must last for the run.
    void registerModel(int type, Activity& model) { _activityList[type] = &model; }
    /// The centre lists, and counts for its dot, only the activities that have a page in it.
    void registerCentrePage(int type) { _centrePages.insert(type); }
    bool hasCentrePage(int type) const { return _centrePages.contains(type); }
    Activity& model(int type);
    bool hasModel(int type) const { return _activityList.contains(type); }
    bool activityHasNotice(int type);
    bool activityCenterHasNotice();
    void onActivityStatusChanged(int type);

private:
    void startCountdown();

    std::optional<ActivityList> _uData;
    ActivityList _inCenterActivities;
    ActivityList _outofCenterActivities;
    std::map<int, Activity*> _activityList;
    std::set<int> _centrePages;
    Activity _absent;
    std::optional<int> _entryType;
    std::optional<Countdown> _dayEnd;
};

}  // namespace velmora
