/*
 * Shows the quest panel and keeps its list current. Opening it sorts the shared list in TaskData,
 * calls closeTaskState and then builds the rows; later refreshes rebuild the rows of whichever
 * panel is found open. The panel itself keeps just its quest class and reads the quests from
 * TaskData on each rebuild. It hides the home screen's layer when it is set up and brings it back
 * when it is closed.
 */
#include "modules/home/quest_panel.h"

#include <algorithm>
#include <ranges>

#include "core/routes/guide.h"
#include "core/screen.h"
#include "data/game_clock.h"
#include "data/quest_progress.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/home/base_scene.h"
#include "modules/home/home_screen.h"
#include "modules/home/quest_claim.h"
#include "modules/home/quest_row.h"
#include "modules/home/red_dots.h"

namespace velmora {
namespace {

/// Above the home screen's buttons, and below every popup.
constexpr int TASK_PRIORITY = -200;
/// As many rows as the panel shows at once, and a little of the next.
constexpr std::size_t kRowsOnShow = 3;

// Sorts the shared list in place. The sort is stable, so quests that rank equal do not swap places
// between refreshes.
void sortQuests() { std::ranges::stable_sort(use<TaskData>().UserTaskInfo, sortTaskByType); }

Ref<Node> createQuestList(int questClass) {
    const auto& quests = use<TaskData>();
    // Rows of 146 laid 146.6 apart.
    const auto list = makeNode<Stack>(Stack::kColumn, Point{0, 0.6F});
    for (const TaskInfoPtr& task : questClass == kMainQuest ? quests.getMainTasks() : quests.getUserTasks(questClass)) {
        list->addChild(makeQuestRow(task));
    }
    // Laid out at once, because rebuildList fits the scroll view to this list straight away.
    list->arrangeNow();
    return list;
}

class QuestPanel : public DrevokUIBase {
public:
    explicit QuestPanel(int questClass)
        : DrevokUIBase(
              "TaskLayer",
              {.ccbiPath = "ccb/TaskLayer.ccbi", .presentation = Presentation::panel, .priority = TASK_PRIORITY + 1}),
          _questClass(questClass) {}

    void rebuildList() {
        const Ref<Node> list = createQuestList(_questClass);
        getChild("mTaskEmptyLabel").setVisible(list->children().empty());
        ScrollView& view = TaskScrollView();
        view.container().removeAllChildren();
        view.fitContent(view.container().addChild(list));
        view.scrollToTop();
        // Called directly, after the jump to the top, so that the arrows match the new rows
        // without waiting for a scroll event.
        TaskScrollViewEvent();
    }

private:
    void _addListeners() override {
        addListener("onCloseTaskClicked", [this] { onCloseTaskClicked(); });
        // Registers the function that opens this class of quests. It is one of the two that a TASK
        // entry queues in KeepStepCallback, and running it comes back through showQuests.
        use<GameClock>().addCareRefreshFunc(*this, _questClass == kMainQuest ? onMainlineClicked : onTaskClicked);
    }

    void _initUI() override {
        setLang("mTaskLayerTitle", _questClass == kMainQuest ? "Desc_TitleMainline" : "Desc_TitleTask");
        TaskScrollView().onScroll([this, panel = owner()] {
            // The callback captures this, so the owner is checked before the panel is touched.
            if (panel.alive()) TaskScrollViewEvent();
        });
        ShowMainLayer(false);
        // TaskUpinsideClick ignores taps while a claim is awaited, so a reply that never came
        // would leave the rows dead; setting up the panel clears that wait.
        renewClaimGuard();
    }

    void onCloseTaskClicked() {
        getCbiOwner().play("close");
        close();
        ShowMainLayer(true);
        const auto& guide = use<GuideRoutes>();
        // Closing the panel counts as a step of the opening guide, but the index is left alone
        // once it has reached kGuideOver.
        if (guide.getCurGuideIndexGL() < kGuideOver) guide.incCurGuideIndexGL(1);
    }

    ScrollView& TaskScrollView() const { return getChild<ScrollView>("mTaskScrollArea"); }

    /// An arrow shows where there are more rows.
    void TaskScrollViewEvent() const {
        const ScrollView& view = TaskScrollView();
        // The margin of 1 absorbs small offsets at the ends: with a maxOffset of 300, the lower
        // arrow shows at 298 and is gone at 299.5.
        getChild("mTaskArrowUp").setVisible(view.offset().y > view.minOffset().y + 1);
        getChild("mTaskArrowDown").setVisible(view.offset().y < view.maxOffset().y - 1);
    }

    int _questClass;
};

void showQuests(int questClass) {
    sortQuests();
    use<TaskData>().closeTaskState();
    openScreen<QuestPanel>(questClass)->rebuildList();
}

}  // namespace

void onMainlineClicked() { showQuests(kMainQuest); }

void onTaskClicked() { showQuests(kDailyQuest); }

Ref<Node> questListAhead() {
    // Sorted as the panel sorts them, and no longer new, as none is once the panel is open.
    TaskList quests = use<TaskData>().getUserTasks(kDailyQuest);
    // Sorts a local copy of the list, so the shared order stays as it is.
    std::ranges::stable_sort(quests, sortTaskByType);
    const auto list = makeNode<Stack>(Stack::kColumn, Point{0, 0.6F});
    for (const TaskInfoPtr& task : quests | std::views::take(kRowsOnShow)) {
        // The list holds pointers to the real quests, so the quest itself is copied too; clearing
        // bNew on the original would cost it its badge and entrance.
        TaskInfo shown = *task;
        shown.bNew = false;
        list->addChild(makeQuestRowForPictures(shown));
    }
    list->arrangeNow();
    return list;
}

ShownFirst questPanelShownFirst() { return {.nodes = {questListAhead}}; }

void UpdateTaskInfo() {
    if (auto* panel = findScreen<QuestPanel>()) panel->rebuildList();
}

// Opens nothing: without a panel the sort and the dots are still brought up to date.
void RefreshMainLayerQuest() {
    if (!homeView()) return;
    sortQuests();
    UpdateTaskInfo();
    SetTaskNotice();
}

}  // namespace velmora
