#pragma once

#include <string>
#include <vector>

#include "data/activity_center_data.h"

namespace velmora {

/// The base of every activity's model. There is one of each for the run (`use<LimitGradeModel>()`), and it lives on
/// after its page and the centre have closed.
///
/// To plug a model in:
/// - give the base its type, and answer `hasNotice` from the held entry (`heldEntry()`), never from the model's own
///   list, so that the home screen's dot is right before the centre was ever opened;
/// - rebuild in `requestInit` from `heldEntry()`, keeping that entry: the held list is dropped at each day's end, and
///   a claim answered after that still needs it. Without a held entry change nothing;
/// - count the player's progress in `initObservers` with `observeOnce`, so that repeated calls add nothing;
/// - send `sendStatusMsg` after each build (the row's dot) and `notifyCentre` after a change that the home screen
///   shows (its dots);
/// - add one row to `registerActivityModules` (modules/activities/activity_modules.cpp).
class ActivityModelBase : public Activity, public Observer {
public:
    explicit ActivityModelBase(int type) : _type(type) {}

    int getType() const { return _type; }

    /// The entry of the centre's row, handed over each time the centre builds its list.
    void setData(const ActivityPtr& entry) { _entry = entry; }
    const ActivityPtr& getData() const { return _entry; }

    /// Right after `setData`. The centre's models rebuild here.
    virtual void preInit() { requestInit(); }
    /// Each time the activity's page is about to open.
    virtual void entry() {}
    /// Rebuilds from the held entry; sends no request.
    virtual void requestInit() {}

    /// Of the entry set by the centre; 0 while there is none.
    virtual EpochSeconds getStartTime() const;
    virtual EpochSeconds getEndTime() const;

    /// Over when nothing of the type is held, or past its `end`.
    bool checkActivityExpire() override;

    /// Lights or clears the dot of this activity's row in the centre.
    void sendStatusMsg(bool status) const;

protected:
    /// The entry of the held list; null while none is held.
    ActivityPtr heldEntry() const { return use<ActivityCenterData>().getActivityDataByType(_type); }
    /// For the home screen's dots.
    void notifyCentre() const { use<ActivityCenterData>().onActivityStatusChanged(_type); }
    /// Subscribes for the run; a second call for the same event adds nothing.
    template <class Data, class Callback>
    void observeOnce(Observer& source, Event<Data> event, Callback callback) {
        source.addObserver(owner(), event, std::move(callback), {.key = keyOf(event)});
    }
    /// Ends what `observeOnce` subscribed.
    template <class Data>
    void stopObserving(Observer& source, Event<Data> event) {
        source.removeObserver(keyOf(event), event);
    }

private:
    template <class Data>
    std::string keyOf(Event<Data> event) const {
        return "activity " + std::to_string(_type) + " " + std::string(event.type);
    }

    int _type;
    ActivityPtr _entry;
};

/// A model whose page shows a list of rows.
template <class Row>
class ActivityListModel : public ActivityModelBase {
public:
    using List = std::vector<Row>;
    // The first list the model builds, and every later one.
    static constexpr Event<List> inited{"inited"};
    static constexpr Event<List> status_changed{"status_changed"};

    using ActivityModelBase::ActivityModelBase;

    /// Empty before the first build.
    const List& getList() const { return _list; }

protected:
    /// Keeps the list, announces it, and sets the row's dot.
    void setUData(List list, bool claimable) {
        _list = std::move(list);
        send(std::exchange(_built, true) ? status_changed : inited, _list);
        sendStatusMsg(claimable);
    }

private:
    List _list;
    bool _built = false;
};

}  // namespace velmora
