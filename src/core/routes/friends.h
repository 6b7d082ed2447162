#pragma once

#include "core/routes/route.h"

namespace velmora {

/// Friends and mail.
struct FriendRoutes {
    /// Fetches "friend/info" and, on success, switches from whatever is on show to the friends screen.
    void (*openFriends)() = notAvailable;
    /// Opens over the home screen.
    void (*EmailLayerEnter)() = notAvailable;
};

}  // namespace velmora
