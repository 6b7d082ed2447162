/*
 * Keeps the quest list in step with the player record. Entries share the record's own TaskRecord
 * objects; addTasks and removeTaskByCfgId change both lists, while addTask touches only
 * UserTaskInfo. The getters return new lists of the same shared entries, so a change made through
 * one of them shows everywhere.
 */
#include "data/task_data.h"

#include <tuple>

#include "core/user_data.h"
#include "data/quest_progress.h"
#include "rules/lists.h"

namespace velmora {
namespace {

bool isMainLine(const TaskInfoPtr& task) { return task->staticData->quest_class == kMainQuest; }

}  // namespace

void TaskData::init() {
    clear();
    for (const TaskPtr& record : userData().quest) {
        if (const TaskInfoPtr task = addTask(record)) UpdateTask(task);
    }
    // Sorting waits until the quests have been evaluated; being stable, it leaves equal ones in
    // the record's order.
    std::ranges::stable_sort(UserTaskInfo, sortTaskByType);
}

void TaskData::clear() {
    UserTaskInfo.clear();
    _list.restart();
}

TaskInfoPtr TaskData::addTask(const TaskPtr& record, bool isNew) {
    const QuestConfig* row = getTaskCfgById(record->id);
    if (!row) return nullptr;
    auto task = std::make_shared<TaskInfo>(TaskInfo{.staticData = row, .dynamicData = record, .bNew = isNew});
    // New quests each go to the very front, so adding A and then B lists B before A.
    UserTaskInfo.insert(isNew ? UserTaskInfo.begin() : UserTaskInfo.end(), task);
    return task;
}

void TaskData::addTasks(const std::vector<TaskRecord>& records, bool isNew) {
    for (const TaskRecord& record : records) {
        removeTaskByCfgId(record.id);  // A sync may have brought it before the award's reply did.
        const TaskPtr& held = userData().quest.emplace_back(std::make_shared<TaskRecord>(record));
        if (const TaskInfoPtr task = addTask(held, isNew)) UpdateTask(task);
    }
}

void TaskData::removeTaskByCfgId(Id id) {
    const TaskInfoPtr task = find(id);
    if (!task) return;
    // Matches by pointer, which works because the entry holds the same shared record as the
    // player's list.
    std::erase(userData().quest, task->dynamicData);
    std::erase(UserTaskInfo, task);
}

TaskInfoPtr TaskData::find(Id id) const {
    const auto found = std::ranges::find(UserTaskInfo, id, [](const auto& task) { return task->staticData->id; });
    return found == UserTaskInfo.end() ? nullptr : *found;
}

void TaskData::setTaskState(Id id, bool isNew) {
    if (const TaskInfoPtr task = find(id)) task->bNew = isNew;
}

void TaskData::setTaskStates(const std::vector<TaskRecord>& records, bool isNew) {
    for (const TaskRecord& record : records) setTaskState(record.id, isNew);
}

void TaskData::closeTaskState() {
    for (const TaskInfoPtr& task : UserTaskInfo) task->bNew = false;
}

TaskList TaskData::getUserTasks(int questClass) const {
    return filtered(UserTaskInfo, [=](const auto& task) { return task->staticData->quest_class == questClass; });
}

TaskList TaskData::getMainTasks() const {
    TaskList listed = filtered(
        UserTaskInfo, [](const auto& task) { return isMainLine(task) && task->staticData->level <= userData().level; });
    sortByKey(listed, [](const TaskInfoPtr& task) {
        // False sorts before true, so the negated flag puts done quests first.
        return std::tuple(!task->bDone, task->staticData->qtype, task->staticData->level, task->staticData->id);
    });
    return listed;
}

TaskList TaskData::getUserTasksByQType(int qtype) const {
    return filtered(UserTaskInfo, [=](const auto& task) { return task->staticData->qtype == qtype; });
}

bool TaskData::dailyTaskHasCompleted() const {
    return std::ranges::any_of(UserTaskInfo, [](const auto& task) { return task->bDone && !isMainLine(task); });
}

// Goes through getMainTasks, so a done main quest above the player's level does not count.
bool TaskData::mainLineTaskHasCompleted() const { return std::ranges::any_of(getMainTasks(), &TaskInfo::bDone); }

void TaskData::updateAllMainLineTasks() {
    for (const TaskInfoPtr& task : getUserTasks(kMainQuest)) UpdateMainLineTask(*task);
}

void TaskData::updateMainLineByQType(int qtype) {
    for (const TaskInfoPtr& task : getUserTasksByQType(qtype)) UpdateMainLineTask(*task);
}

}  // namespace velmora
