#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "data/task_data.h"

namespace velmora {

/// Forgets the quest type of the last request.
void InitTaskInfo();
/// Rebuilds the quests from the player record.
void UpdateUserTask();

/// The panel's order: done first, then daily before main line, then by id.
bool sortTaskByType(const TaskInfoPtr& a, const TaskInfoPtr& b);

/// Works out a quest's progress. One that is done stays done.
void UpdateTask(const TaskInfoPtr& task);
/// Counts on the first quest of that type. The panel is not refreshed.
void UpdateTask(int qtype, std::int64_t count = 1);
void UpdateMainLineTask(TaskInfo& task);
void UpdateAllMainTask();
void UpdateMainLineTasks(int qtype);

/// The id of the first quest of that type; 0 when it is done or there is none.
Id GetTaskIdByType(int qtype);
inline const QuestConfig* GetStaticTaskById(Id id) { return TaskData::getTaskCfgById(id); }

namespace detail {
void packQuest(std::optional<Id>& qid, int qtype);
/// For the elite quest this is always two ids: its own and that of the any-stage quest, 0 for none.
void packQuest(std::optional<std::string>& qid, int qtype);
}  // namespace detail

/// Names in the request's `qid` the quest that it advances, and remembers the type as `QuestType`.
template <class Request>
Request PackQuestRequest(Request request, int qtype) {
    detail::packQuest(request.qid, qtype);
    return request;
}

}  // namespace velmora
