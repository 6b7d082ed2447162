#pragma once

#include "host/scene/node.h"

namespace velmora {

class ScrollView;

/// Every VIP level's privileges, from level 1 down, opened at the block of the player's own level.
Ref<ScrollView> makeVipPrivileges(Size size, int playerVip);

}  // namespace velmora
