#pragma once

#include <string>

#include "base/types.h"

namespace velmora {

/// The popup in which a player writes a short mail. Each call opens a new one over whatever is on show; the opener
/// then names its touch priority and its receiver.
void EmailSendLayerEnter();
/// An id of 0 leaves the popup without a receiver, and its send button then says so. An empty name shows the id.
void setEmailSendLayerInfoESL(const std::string& receiverName, Id receiverId);
/// The popup takes every touch at this priority; its buttons and its box come just before.
void setEmailSendLayerTouchPriorityESL(int rootTouchPriority);
void EmailSendLayerExit();

/// The older full-screen editor: where it returns to, and to whom it writes.
inline constexpr int EEL_ORIGINAL_EMAIL_DETAIL_LAYER = 1;
inline constexpr int EEL_ORIGINAL_FRIEND_MAIN_LAYER = 2;
void setEmailEditOriginalPosition(int ori);
int getEmailEditOriginalPosition();
void setEmailTargetID(Id id);
Id getEmailTargetID();
void setEmailTargetNameStr(const std::string& str);
const std::string& getEmailTargetNameStr();
void EmailEditLayerEnter();
void EmailEditLayerExit();

}  // namespace velmora
