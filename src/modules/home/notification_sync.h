#pragma once

#include "rules/records.h"

namespace velmora {

/// Announces the entries of a poll's reply, applies them to the player record, and refreshes the open screens that
/// they concern.
void KeepStepCallback(const NotificationRecord& changes);

/// Drives the mailbox's dot.
void onReceiveNotification(const NotificationEntry& entry);

}  // namespace velmora
