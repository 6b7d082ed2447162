/*
 * Runs the activity centre: a list of activities and the page of the selected one. Once the centre
 * has popped in it asks for the activities, and the inited event then builds the list. Each row
 * hands its entry to the model of its type, and selecting a row replaces the page. _items finds a
 * row by activity type, so that a status change can switch its dot. _curAC holds the one current
 * page, which is destroyed before another takes its place.
 */
#include "modules/activities/activity_center_layer.h"

#include "core/global_events.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/routes/home.h"
#include "core/util.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

constexpr float kRowHeight = 160;
constexpr float kRowGap = 10;

void ShowMainLayer(bool visible) { use<HomeRoutes>().ShowMainLayer(visible); }

// Null for a type without a module. Such an activity still gets a row and a title, but no model
// setup and no page.
const ActivityModule* moduleOf(int type) {
    const auto& rows = ActivityCenterLayer::_dicModules();
    const auto row = rows.find(type);
    return row == rows.end() ? nullptr : &row->second;
}

}  // namespace

ActivityCenterLayer::ActivityCenterLayer()
    : DrevokUIBase("ActivityCenterLayer", {.ccbiPath = "ccb/ActivityCenterLayer.ccbi",
                                           .presentation = Presentation::panel,
                                           .priority = MIDLAYER_PRIORITY}) {}

void ActivityCenterLayer::_addListeners() {
    addListener("onCloseHandler", [this] { onCloseHandler(); });
}

void ActivityCenterLayer::_initUI() {
    getChild("mBtnClose").setTouchPriority(_priority);
    auto& activities = use<ActivityCenterData>();
    // Observed before the request goes out, so its answer cannot be missed. The event's own list
    // is ignored in favour of the activities meant for the centre.
    observe(activities, ActivityCenterData::inited,
            [this](const ActivityList&) { initList(use<ActivityCenterData>().getActivitiesInCenter()); });
    observe(globalDispatcher(), activity_status_changed, [this](const ActivityStatus& status) { showDot(status); });
    requestListOncePoppedIn();
}

void ActivityCenterLayer::requestListOncePoppedIn() {
    // Rows and a page made while the centre pops in would be painted into the picture of the pop as well.
    _waitForPop = use<Scheduler>().eachFrame(owner(), [this](float) {
        // The pop runs as actions on the parent of the layout's root. With no parent, or none of
        // its actions left, the job cancels itself, so the request is sent once.
        const Node* holder = getCbiOwner().root()->parent();
        if (holder && holder->hasActions()) return;
        use<Scheduler>().cancel(_waitForPop);
        use<ActivityCenterData>().requestInit();
    });
}

void ActivityCenterLayer::_initLang() { setLang("mTitle", "Activity_Title"); }

void ActivityCenterLayer::_onDestroy() { destroyPage(); }

void ActivityCenterLayer::onCloseHandler() {
    // Sent for the close button only; ActivityCenterLayerExit goes straight to closeCentre.
    globalDispatcher().send(activity_center_closed);
    closeCentre();
}

void ActivityCenterLayer::closeCentre() {
    // Its observers end here, while it pops out.
    destroyPage();
    close();
    ShowMainLayer(true);
}

void ActivityCenterLayer::initList(const ActivityList& list) {
    if (_list) _list->removeFromParent();
    _items.clear();
    // Without this, choosing the same entry in the new list would return early in selectActivity
    // and leave the centre without a page.
    _selected.reset();
    destroyPage();
    Node& container = getChild("scrollLayer");
    _list = TileList<ActivityPtr>::create(
        container,
        {.direction = ScrollView::Direction::vertical,
         .itemWidth = container.size().width,
         .itemHeight = kRowHeight,
         .vgap = kRowGap},
        {.createItemCallback = [this](const ActivityPtr& entry, int) { return makeRow(entry); },
         .initCallback = [this](Node& cell, const ActivityPtr& entry, int) { initRow(cell, entry); },
         .highlightCallback = [](Node& cell, bool on) { layoutPart(cell, "mSelected").setVisible(on); },
         .selectCallback =
             [this](const TileSelection<ActivityPtr>& chosen) {
                 if (chosen.data) selectActivity(*chosen.data);
             }});
    _list->setData(list);
    _list->setTouchPriority(_priority);
    getChild("mEmpty").setVisible(list.empty());
    --_priority;
}

TileCell ActivityCenterLayer::makeRow(const ActivityPtr& entry) {
    const Layout row = loadPart("ccb/ActivityCenterItem.ccbi");
    auto& icon = layoutPart<Button>(row, "mIcon");
    icon.setFrame(std::to_string(entry->type) + "_activity_icon.png");
    icon.setTouchPriority(_priority);
    row.setText("mName", Util::getLan(entry->name));
    // A tap on the icon selects the row.
    return {row.root(), &icon};
}

void ActivityCenterLayer::initRow(Node& cell, const ActivityPtr& entry) {
    // Stored before the model is set up, so a status change sent during preInit would already find
    // its row. Rows without a module are stored too and can show a dot.
    _items[entry->type] = {cell, entry};
    const ActivityModule* module = moduleOf(entry->type);
    if (!module) return;
    ActivityModelBase& model = module->model();
    model.setData(entry);
    model.preInit();
}

void ActivityCenterLayer::selectActivity(const ActivityPtr& entry) {
    // Compares the pointers: tapping the selected row again keeps its page, while another entry of
    // the same type builds a new one.
    if (entry == _selected) return;
    _selected = entry;
    destroyPage();
    setText("mTitle", Util::getLan(entry->name));
    const ActivityModule* module = moduleOf(entry->type);
    if (!module) return;
    module->model().entry();
    _curAC = module->makePage();
    _curAC->setData(entry);
    _curAC->setActivityCenter(*this);
    // Comes last, when the model has been entered and the page has both its entry and the centre.
    _curAC->init();
}

void ActivityCenterLayer::showActivity(Node& view) {
    // A node can have only one parent, so a view that already hangs somewhere is detached first.
    getChild("contentLayer").addChild(view.parent() ? view.detach() : view.shared_from_this());
}

void ActivityCenterLayer::destroyPage() {
    // _curAC is cleared before destroy() runs, so a nested or repeated call finds no page. That
    // happens on closing, where closeCentre and _onDestroy both come here.
    if (const auto page = std::exchange(_curAC, nullptr)) page->destroy();
    if (Node* content = findLayoutPart(getCbiOwner(), "contentLayer")) content->removeAllChildren();
}

void ActivityCenterLayer::showDot(const ActivityStatus& status) {
    const auto row = _items.find(status.type);
    Node* cell = row == _items.end() ? nullptr : row->second.node.get();
    if (!cell) return lwarn("ActivityCenterLayer: no row of type", status.type);
    layoutPart(*cell, "mDot").setVisible(status.status != 0);
}

void ActivityCenterLayerEnter(int entryType) {
    // While the centre is open a second call changes nothing, not even the entry activity. An
    // entryType of 0 asks for no particular one.
    if (findScreen<ActivityCenterLayer>()) return;
    use<ActivityCenterData>().setEntryActivity(entryType != 0 ? std::optional(entryType) : std::nullopt);
    ShowMainLayer(false);
    openScreen<ActivityCenterLayer>();
}

void ActivityCenterLayerExit() {
    if (ActivityCenterLayer* centre = findScreen<ActivityCenterLayer>()) centre->closeCentre();
}

}  // namespace velmora
