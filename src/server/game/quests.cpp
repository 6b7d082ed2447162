/*
 * Keeps a player's list of open quests and moves quests from it to the claimed ids. A quest is due
 * by level, predecessor and not being claimed, so each change to the claims is followed by a new
 * listing. Daily quests return because renewal drops both their records and their claims, while
 * main quests keep theirs.
 */
#include "server/game/quests.h"

#include "base/clock.h"
#include "rules/quests.h"
#include "server/game/calendar.h"
#include "server/game/sync.h"

namespace velmora::server {
namespace {

/// The `count` of the month card's quest once today's reward is taken.
constexpr std::int64_t kMonthCardTaken = 1;

// Only the last case reads a plain tally. Main quests are worked out from the player, and the
// energy quest depends on the hour alone: with 12 and 14 it is done from 12:00 up to, but not
// including, 14:00.
bool isDone(const Call& call, const QuestConfig& quest, const TaskRecord& record) {
    if (quest.quest_class == kMainQuest) return mainQuestProgress(quest, call.player).done;
    if (quest.qtype == TASK_TYPE_MONTH_CARD) return call.player.vip_card_time > 0 && record.count != kMonthCardTaken;
    if (quest.qtype == TASK_TYPE_ENERGY_EVERYDAY) {
        const int hour = secondsOfServerDay(call.now) / kSecondsPerHour;
        return hour >= quest.value && hour < quest.extra_value;
    }
    return record.count >= quest.value;
}

bool isDue(const Player& player, const QuestConfig& quest) {
    return player.level >= quest.level && !contains(player.claimedQuests, quest.id) &&
           (quest.pre_id == 0 || contains(player.claimedQuests, quest.pre_id));
}

}  // namespace

void listDueQuests(Call& call) {
    Player& player = call.player;
    for (const QuestConfig& quest : call.tables.quest) {
        // Skipping listed quests makes repeated calls harmless to the counts already gathered.
        if (!isDue(player, quest) || findBy(player.quest, &TaskRecord::id, quest.id)) continue;
        player.quest.push_back(std::make_shared<TaskRecord>(TaskRecord{.id = quest.id}));
        markUnsynced(player, NotificationAction::TASK);
    }
}

void renewDailyQuests(Call& call) {
    const auto ends = [&call](Id id) {
        const QuestConfig* quest = call.tables.findQuest(id);
        // An id that the tables no longer know counts as ended, so its records and claims are
        // cleared too.
        return !quest || quest->quest_class != kMainQuest;
    };
    std::erase_if(call.player.claimedQuests, ends);
    std::erase_if(call.player.quest, [&ends](const TaskPtr& record) { return ends(record->id); });
    listDueQuests(call);
}

void countQuest(Call& call, int qtype, std::int64_t times) {
    for (const TaskPtr& record : call.player.quest) {
        const QuestConfig* quest = call.tables.findQuest(record->id);
        if (!quest || quest->qtype != qtype) continue;
        record->count += times;
        // Only the first listed quest of the type is counted.
        return;
    }
}

const QuestConfig& claimQuest(Call& call, Id questId) {
    Player& player = call.player;
    require(!contains(player.claimedQuests, questId), ErrorCode::alreadyClaimed);
    const QuestConfig& quest = found(call.tables.findQuest(questId), ErrorCode::badRequest);
    // Held by value, since `std::erase` below compares with it while shifting the list's own
    // elements.
    const TaskPtr record = findBy(player.quest, &TaskRecord::id, questId);
    require(record && isDone(call, quest, *record), ErrorCode::notEarned);

    // The claim must be recorded before the new listing: it keeps this quest from being listed
    // again and opens those that name it as `pre_id`.
    player.claimedQuests.push_back(questId);
    if (quest.qtype == TASK_TYPE_MONTH_CARD) {
        // The month card stays listed, marked as taken, until the daily renewal replaces its
        // record.
        record->count = kMonthCardTaken;
    } else {
        std::erase(player.quest, record);
    }
    listDueQuests(call);
    return quest;
}

}  // namespace velmora::server
