#pragma once

#include <map>
#include <memory>

#include "components/tile_list.h"
#include "core/global_events.h"
#include "core/screen.h"
#include "data/activities/activity_model_base.h"
#include "modules/activities/activity_view_base.h"

namespace velmora {

/// A row of the centre's registry: how the page of an activity is made, and its model.
struct ActivityModule {
    std::shared_ptr<ActivityViewBase> (*makePage)();
    ActivityModelBase& (*model)();
};

/// Every activity that has a page in the centre, by type. The home screen fills it at each entry.
struct ActivityModules {
    std::map<int, ActivityModule> rows;
};

/// The activity centre: the running activities listed on the left, the page of the selected one on the right.
class ActivityCenterLayer final : public DrevokUIBase {
public:
    ActivityCenterLayer();

    /// Fills the registry (see activity_modules.cpp).
    static void _initActivityModules();
    static const std::map<int, ActivityModule>& _dicModules() { return use<ActivityModules>().rows; }

    /// Falls by one each time the list is built, so that pages made later lie above the list.
    int getPriority() const { return _priority; }
    /// Puts a page's view into the content area.
    void showActivity(Node& view);
    /// Without the event of the close button.
    void closeCentre();

private:
    struct Row {
        Handle<> node;
        ActivityPtr entry;
    };

    void _addListeners() override;
    void _initUI() override;
    void _initLang() override;
    void _onDestroy() override;

    void onCloseHandler();
    void requestListOncePoppedIn();
    void initList(const ActivityList& list);
    void initRow(Node& cell, const ActivityPtr& entry);
    TileCell makeRow(const ActivityPtr& entry);
    void selectActivity(const ActivityPtr& entry);
    void destroyPage();
    void showDot(const ActivityStatus& status);

    int _priority = MIDLAYER_PRIORITY - 1;
    Handle<TileList<ActivityPtr>> _list;
    std::map<int, Row> _items;
    std::shared_ptr<ActivityViewBase> _curAC;
    ActivityPtr _selected;
    TimerId _waitForPop{};
};

/// Opens the centre over the home screen, with the activity of `entryType` first (0 for none); nothing while it is
/// open.
void ActivityCenterLayerEnter(int entryType = 0);
void ActivityCenterLayerExit();

}  // namespace velmora
