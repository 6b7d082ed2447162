#pragma once

#include <memory>
#include <vector>

#include "base/lifetime.h"
#include "core/game_tables.h"
#include "data/callback.h"
#include "rules/api/home.h"
#include "rules/constants.h"
#include "rules/records.h"

namespace velmora {

/// One of the player's quests with its progress.
struct TaskInfo {
    const QuestConfig* staticData = nullptr;
    TaskPtr dynamicData;
    bool bDone = false;  // The award can be taken.
    bool bNew = false;   // An award has just opened it.
    std::int64_t num = 0;
    std::int64_t numMax = 0;
    /// Leads to where the quest is done; null for none.
    void (*guideFunc)() = nullptr;
};
using TaskInfoPtr = std::shared_ptr<TaskInfo>;
using TaskList = std::vector<TaskInfoPtr>;

/// The player's quests. Their progress is worked out in data/quest_progress.h.
class TaskData {
public:
    /// Every quest, in the order of the quest panel.
    TaskList UserTaskInfo;
    /// The daily quest type that the last request named to the server; 0 for none.
    int QuestType = 0;

    static const QuestConfig* getTaskCfgById(Id id) { return gameData().findQuest(id); }

    /// Rebuilds everything from the player record's `quest` list.
    void init();
    void clear();
    /// Null for a record without a row. A new quest goes to the front.
    TaskInfoPtr addTask(const TaskPtr& record, bool isNew = false);
    /// For the quests that an award opens: they also join the player record, and are evaluated.
    void addTasks(const std::vector<TaskRecord>& records, bool isNew);
    void removeTaskByCfgId(Id id);

    void setTaskState(Id id, bool isNew);
    void setTaskStates(const std::vector<TaskRecord>& records, bool isNew);
    void closeTaskState();

    TaskList getUserTasks(int questClass) const;
    /// Those of the player's level: done ones first, then by type, level and id.
    TaskList getMainTasks() const;
    TaskList getUserTasksByQType(int qtype) const;
    bool dailyTaskHasCompleted() const;
    bool mainLineTaskHasCompleted() const;

    void updateAllMainLineTasks();
    void updateMainLineByQType(int qtype);

    /// Claims the quest's reward on the side path, and on the main one again if no answer comes. The reply is applied
    /// whether or not the home screen is still there, and then handed to `callback`. False while a claim awaits its
    /// reply, or when nobody is signed in.
    bool requestAward(Id questId, Callback<const QuestAwardRequest::Reply&> callback);
    bool awaitsAward() const { return _awardAwaited != 0; }
    /// Stops waiting for that reply, which a logout may have dropped. It is still applied if it comes.
    void forgetAwaitedAward() { _awardAwaited = 0; }

    /// For timers that belong to the present list of quests.
    Owner owner() const { return _list.owner(); }

private:
    TaskInfoPtr find(Id id) const;

    Lifetime _list;
    /// The quest whose claim awaits its reply; 0 for none.
    Id _awardAwaited = 0;
};

}  // namespace velmora
