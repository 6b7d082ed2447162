#include "server/game/sync.h"

#include <algorithm>

#include "base/clock.h"
#include "server/game/calendar.h"

namespace velmora::server {
namespace {

Json valueOf(const Player& player, int action) {
    switch (action) {
        case NotificationAction::LIMIT: return encode(player.limit);
        case NotificationAction::TASK: return encode(player.quest);
        case NotificationAction::SIGN_IN_REWARD: return encode(player.week);
        case NotificationAction::MONTHLY_CARD_STATE: return encode(player.vip_card_time);
        case NotificationAction::SKILL: return encode(SkillPointState{player.skill_point, player.skill_time});
        default: break;
    }
    const NotificationEntry* dot = findBy(player.notification.list, &NotificationEntry::action, action);
    return dot ? dot->value : Json::ofInteger(0);
}

}  // namespace

void markUnsynced(Player& player, int action) {
    if (!contains(player.unsynced, action)) player.unsynced.push_back(action);
}

std::vector<NotificationEntry> takeUnsynced(Player& player) {
    // The home screen shows the mail dot only when a sync names it.
    if (!valueOf(player, NotificationAction::EMAIL).isEmpty()) markUnsynced(player, NotificationAction::EMAIL);
    std::ranges::sort(player.unsynced);
    std::vector<NotificationEntry> entries;
    for (const int action : player.unsynced) entries.push_back({action, valueOf(player, action)});
    player.lastSynced = std::exchange(player.unsynced, {});
    return entries;
}

int secondsToNextSync(EpochSeconds now) {
    // Both days end with a sync within a second: the server's own, and the activity day at 00:00 UTC, whose turn
    // brings the week's new day.
    const int toServerDay = kSecondsPerDay - secondsOfServerDay(now);
    const int toActivityDay = kSecondsPerDay - static_cast<int>(now % kSecondsPerDay);
    return std::min({kSecondsPerMinute, toServerDay + 1, toActivityDay + 1});
}

}  // namespace velmora::server
