#pragma once

#include "core/observer.h"
#include "rules/constants.h"
#include "rules/records.h"

namespace velmora {

/// Announces the entries of the notification sync.
class NotificationData : public Observer, public NotificationAction {
public:
    static constexpr Event<NotificationEntry> receive_notification{"receive_notification"};

    void onReceiveData(const NotificationRecord& data);
};

}  // namespace velmora
