/*
 * Passes a sync from the server on to listeners and then into the player record, in two passes
 * over the same entries. Each entry's action decides how its value is decoded and where it goes.
 * While listeners run in the first pass, the record still holds the old values.
 */
#include "data/notification_data.h"

#include "core/logger.h"
#include "core/user_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Keeps one entry per action: a later value overwrites the earlier one, so the list does not grow
// with each sync.
void keepDotValue(const NotificationEntry& entry) {
    auto& list = userData().notification.list;
    if (NotificationEntry* held = findBy(list, &NotificationEntry::action, entry.action)) {
        held->value = entry.value;
    } else {
        list.push_back(entry);
    }
}

// Either field may be absent, and then the held value stays.
void takeSkillPoints(const SkillPointState& state) {
    // The time goes first: new points beside the old time would at once regenerate one more.
    if (state.skill_time) use<PlayerData>().setSkillTime(*state.skill_time);
    if (state.skill_point) use<PlayerData>().setSkillPoint(*state.skill_point);
}

void take(const NotificationEntry& entry) {
    PlayerRecord& player = userData();
    switch (entry.action) {
        case NotificationData::EMAIL:
        case NotificationData::FRIEND:
        case NotificationData::GUARD:
        case NotificationData::EXPLORE_RESET: return keepDotValue(entry);
        // Replaces all the day's counters at once, so references into the old ones, such as those
        // from GetSpePassById, must not be kept across a sync.
        case NotificationData::LIMIT: player.limit = decode<LimitRecord>(entry.value); return;
        case NotificationData::TASK:
            player.quest = decode<std::vector<TaskPtr>>(entry.value);
            // The quest list is replaced before these two calls, so that they work on the new
            // quests.
            InitTaskInfo();
            UpdateUserTask();
            return;
        // Decoded as an optional, so the value can also leave the player without a week record.
        case NotificationData::SIGN_IN_REWARD: player.week = decode<std::optional<WeekRecord>>(entry.value); return;
        case NotificationData::MONTHLY_CARD_STATE: player.vip_card_time = decode<int>(entry.value); return;
        case NotificationData::SKILL: return takeSkillPoints(decode<SkillPointState>(entry.value));
        // Other actions have been announced to listeners but change nothing here.
        default: return;
    }
}

}  // namespace

void NotificationData::onReceiveData(const NotificationRecord& data) {
    ldebug("notification sync at", data.server_time);
    for (const NotificationEntry& entry : data.list) send(receive_notification, entry);
    // Booked once every screen has heard the news: a screen told of a new day's limits redraws after this.
    for (const NotificationEntry& entry : data.list) take(entry);
}

}  // namespace velmora
