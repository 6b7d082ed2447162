/*
 * Works out how far quests have come and names the open ones in requests. Progress moves in two
 * ways: UpdateTask with a task computes it afresh from the player's data, while UpdateTask with a
 * type adds to the number already held, once an action has succeeded. packQuest looks up the quest
 * through GetTaskIdByType, which gives 0 for a finished one, so only open quests are named.
 */
#include "data/quest_progress.h"

#include <fmt/format.h>

#include <tuple>

#include "base/clock.h"
#include "core/countdown_registry.h"
#include "core/logger.h"
#include "core/routes/home.h"
#include "core/server_time.h"
#include "core/user_data.h"
#include "data/game_clock.h"
#include "rules/quests.h"

namespace velmora {
namespace {

using Shortcut = void (*)();

Shortcut shortcutOf(int qtype) {
    const auto& home = use<HomeRoutes>();
    switch (qtype) {
        case TASK_TYPE_NORMAL_PASS: return home.onPveEnterClicked;
        case TASK_TYPE_FRIEND_ENERG: return home.onMainLayerFriendClicked;
        case TASK_TYPE_EXCHANGE_GOLD: return home.onGoldHandClicked;
        case TASK_TYPE_ACTIVITY_PASS: return home.onDailyPassClicked;
        case TASK_TYPE_SUMMON_HERO: return home.main2RaffLayer;
        case TASK_TYPE_PVP_BATTLE: return home.onMainLayerRobWarClicked;
        case TASK_TYPE_UPGRADE_SKILL: return home.onMainLayerHeroClicked_1;
        case TASK_TYPE_ELITE_PVE_BATTLE: return home.onPve2EnterClicked;
        case TASK_TYPE_INTENSIFY_EQUIP: return home.onIntensifyClicked;
        case TASK_TYPE_MONTH_CARD: return home.onMainLayerShopClicked;
        default: return nullptr;
    }
}

/// Now if that hour of the server's day has come, else when it does.
void setDoneFromHour(const TaskInfoPtr& task, std::int64_t hour, bool done) {
    // Both times are seconds of the server's day. For hour 12 at 10:00 the wait is 43200 - 36000 =
    // 7200 seconds; at 13:00 it is -3600, and the flag is set at once.
    const auto secondsOfDay = (use<ServerTime>().now() + Server_TimeZone) % kSecondsPerDay;
    const auto wait = hour * kSecondsPerHour - secondsOfDay;
    if (wait <= 0) {
        task->bDone = done;
        return;
    }
    use<CountdownRegistry>().registTimer(wait, {}, use<TaskData>(), [task, done] {
        task->bDone = done;
        use<HomeRoutes>().RefreshMainLayerQuest();
    });
}

void updateCountedTask(TaskInfo& task) {
    const QuestConfig& quest = *task.staticData;
    const auto count = task.dynamicData->count;
    if (quest.qtype == TASK_TYPE_MONTH_CARD) {
        task.num = userData().vip_card_time;
        task.numMax = 1;
        // With card time left and a count of 0 the quest is done, its award waiting. A count of 1
        // makes it open again, and so does a card time of 0.
        task.bDone = task.num >= 1 && count != 1;  // A count of 1 is today's award, taken.
    } else {
        task.num = count;
        task.numMax = quest.value;
        task.bDone = task.num >= task.numMax;
    }
    // Set only while the quest is open; a type without a shortcut gets null.
    if (!task.bDone) task.guideFunc = shortcutOf(quest.qtype);
}

TaskInfoPtr firstOfType(int qtype) {
    const TaskList tasks = use<TaskData>().getUserTasksByQType(qtype);
    return tasks.empty() ? nullptr : tasks.front();
}

}  // namespace

void InitTaskInfo() { use<TaskData>().QuestType = 0; }

void UpdateUserTask() { use<TaskData>().init(); }

bool sortTaskByType(const TaskInfoPtr& a, const TaskInfoPtr& b) {
    const auto key = [](const TaskInfo& task) {
        // Tuples compare from left to right and false sorts before true, so !bDone puts finished
        // quests first: a done quest with id 9 comes before an open one with id 2. The class is
        // negated to put the higher class first, and the id settles ties.
        return std::tuple(!task.bDone, -task.staticData->quest_class, task.staticData->id);
    };
    return key(*a) < key(*b);
}

void UpdateTask(const TaskInfoPtr& task) {
    if (task->bDone) return;
    const QuestConfig& quest = *task->staticData;
    if (quest.quest_class == kMainQuest) {
        UpdateMainLineTask(*task);
    } else if (quest.qtype == TASK_TYPE_ENERGY_EVERYDAY) {
        // The order matters, since the later call wins when both hours have passed. With hours 12
        // and 14, at 13:00 the quest is done now and a timer ends it in an hour; at 15:00 the
        // first call sets the flag and the second clears it again.
        setDoneFromHour(task, quest.value, true);
        setDoneFromHour(task, quest.extra_value, false);
    } else {
        updateCountedTask(*task);
    }
}

void UpdateTask(int qtype, std::int64_t count) {
    const TaskInfoPtr task = firstOfType(qtype);
    if (!task) return ldebug("no quest to count of type", qtype);
    // The number may pass the goal: 2 of 3 plus 5 gives 7, and the quest is done.
    task->num += count;
    if (task->num >= task->numMax) task->bDone = true;
}

void UpdateMainLineTask(TaskInfo& task) {
    if (task.bDone) return;
    // Computed from the player record and not added up, so calling this again does no harm to the
    // count.
    const QuestProgress progress = mainQuestProgress(*task.staticData, userData());
    task.num = progress.num;
    task.numMax = progress.numMax;
    task.bDone = progress.done;
}

void UpdateAllMainTask() { use<TaskData>().updateAllMainLineTasks(); }

void UpdateMainLineTasks(int qtype) { use<TaskData>().updateMainLineByQType(qtype); }

Id GetTaskIdByType(int qtype) {
    const TaskInfoPtr task = firstOfType(qtype);
    return task && !task->bDone ? task->staticData->id : 0;
}

void detail::packQuest(std::optional<Id>& qid, int qtype) {
    const Id id = GetTaskIdByType(qtype);
    // Without an open quest both the request's qid and QuestType stay as they were.
    if (id == 0) return;
    qid = id;
    use<TaskData>().QuestType = qtype;
}

void detail::packQuest(std::optional<std::string>& qid, int qtype) {
    std::optional<Id> id;
    packQuest(id, qtype);
    // Both places are filled even when a quest is finished: with the elite quest done and the
    // any-stage quest 12 open, the text is "0,12". Other types give a single id, or leave qid
    // empty.
    if (qtype == TASK_TYPE_ELITE_PVE_BATTLE) {
        qid = fmt::format("{},{}", id.value_or(0), GetTaskIdByType(TASK_TYPE_NORMAL_PASS));
    } else if (id) {
        qid = std::to_string(*id);
    }
}

}  // namespace velmora
