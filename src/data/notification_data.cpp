#include "data/notification_data.h"

#include "core/logger.h"

namespace velmora {

void NotificationData::onReceiveData(const NotificationRecord& data) {
    ldebug("notification sync at", data.server_time);
    for (const NotificationEntry& entry : data.list) send(receive_notification, entry);
}

}  // namespace velmora
