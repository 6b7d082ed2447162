#pragma once

#include "core/observer.h"
#include "rules/constants.h"
#include "rules/records.h"

namespace velmora {

/// Announces the entries of the notification sync, then books what they change of the player: the red dots' values,
/// the day's limits, the quests, the week of the sign-in, the month card and the skill points.
class NotificationData : public Observer, public NotificationAction {
public:
    static constexpr Event<NotificationEntry> receive_notification{"receive_notification"};

    void onReceiveData(const NotificationRecord& data);
};

}  // namespace velmora
