/*
 * Turns changes from a poll's reply into refreshes of the screens they concern. An entry's action
 * selects a list of plain functions, the lists of the whole reply are merged without repeats, and
 * the game clock is handed the merged queue to run. The mailbox's dot takes a separate path,
 * straight from the value of a single entry.
 */
#include "modules/home/notification_sync.h"

#include "base/scope.h"
#include "data/game_clock.h"
#include "data/notification_data.h"
#include "modules/home/gift_panels.h"
#include "modules/home/gold_hand.h"
#include "modules/home/quest_panel.h"
#include "modules/home/red_dots.h"
#include "rules/lists.h"

namespace velmora {
namespace {

using Refreshes = std::vector<RefreshFunc>;

/// The refreshes that the change calls for, once it is booked.
Refreshes refreshesFor(const NotificationEntry& entry) {
    switch (entry.action) {
        case NotificationData::EMAIL:
        case NotificationData::FRIEND:
        case NotificationData::GUARD: return {SetMainLayerNotice};
        case NotificationData::LIMIT: return {onGoldHandClicked, SetMainLayerNotice};
        case NotificationData::TASK: return {onTaskClicked, onMainlineClicked, SetMainLayerNotice};
        case NotificationData::SIGN_IN_REWARD: return {onDailyMaketClicked, SetMainLayerNotice};
        case NotificationData::LOGIN_REWARD:
        case NotificationData::MONTHLY_CARD_STATE: return {SetMainLayerNotice};
        default: return {};
    }
}

}  // namespace

void KeepStepCallback(const NotificationRecord& changes) {
    Refreshes queue;
    for (const NotificationEntry& entry : changes.list) {
        for (const RefreshFunc refresh : refreshesFor(entry)) {
            // Keeps the order of first appearance: a TASK entry followed by an EMAIL entry queues
            // onTaskClicked, onMainlineClicked and one SetMainLayerNotice, not two.
            if (!contains(queue, refresh)) queue.push_back(refresh);
        }
    }
    use<GameClock>().runCareRefreshFuncs(queue);
}

void onReceiveNotification(const NotificationEntry& entry) {
    // The value 1 lights the dot and another number puts it out; entries with a different action
    // leave it alone.
    if (entry.action == NotificationData::EMAIL) SetEmailNotice(entry.value.asNumber() == 1);
}

}  // namespace velmora
