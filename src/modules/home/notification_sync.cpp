#include "modules/home/notification_sync.h"

#include "data/game_clock.h"
#include "data/notification_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "modules/home/gift_panels.h"
#include "modules/home/gold_hand.h"
#include "modules/home/quest_panel.h"
#include "modules/home/red_dots.h"
#include "rules/lists.h"

namespace velmora {
namespace {

using Refreshes = std::vector<RefreshFunc>;

void keepDotValue(const NotificationEntry& entry) {
    auto& list = userData().notification.list;
    if (NotificationEntry* held = findBy(list, &NotificationEntry::action, entry.action)) {
        held->value = entry.value;
    } else {
        list.push_back(entry);
    }
}

void takeSkillPoints(const SkillPointState& state) {
    // The time goes first: new points beside the old time would at once regenerate one more.
    if (state.skill_time) use<PlayerData>().setSkillTime(*state.skill_time);
    if (state.skill_point) use<PlayerData>().setSkillPoint(*state.skill_point);
}

/// Answers with the refreshes that the change calls for.
Refreshes applyEntry(const NotificationEntry& entry) {
    PlayerRecord& player = userData();
    switch (entry.action) {
        case NotificationData::EMAIL:
        case NotificationData::FRIEND:
        case NotificationData::GUARD: keepDotValue(entry); return {SetMainLayerNotice};
        case NotificationData::EXPLORE_RESET: keepDotValue(entry); return {};
        case NotificationData::LIMIT:
            player.limit = decode<LimitRecord>(entry.value);
            return {onGoldHandClicked, SetMainLayerNotice};
        case NotificationData::TASK:
            player.quest = decode<std::vector<TaskPtr>>(entry.value);
            InitTaskInfo();
            UpdateUserTask();
            return {onTaskClicked, onMainlineClicked, SetMainLayerNotice};
        case NotificationData::SIGN_IN_REWARD:
            player.week = decode<std::optional<WeekRecord>>(entry.value);
            return {onDailyMaketClicked, SetMainLayerNotice};
        case NotificationData::LOGIN_REWARD: return {SetMainLayerNotice};
        case NotificationData::MONTHLY_CARD_STATE:
            player.vip_card_time = decode<int>(entry.value);
            return {SetMainLayerNotice};
        case NotificationData::SKILL: takeSkillPoints(decode<SkillPointState>(entry.value)); return {};
        default: return {};
    }
}

}  // namespace

void KeepStepCallback(const NotificationRecord& changes) {
    use<NotificationData>().onReceiveData(changes);
    Refreshes queue;
    for (const NotificationEntry& entry : changes.list) {
        for (const RefreshFunc refresh : applyEntry(entry)) {
            if (!contains(queue, refresh)) queue.push_back(refresh);
        }
    }
    use<GameClock>().runCareRefreshFuncs(queue);
}

void onReceiveNotification(const NotificationEntry& entry) {
    if (entry.action == NotificationData::EMAIL) SetEmailNotice(entry.value.asNumber() == 1);
}

}  // namespace velmora
