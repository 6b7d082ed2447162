#pragma once

#include "core/user_data.h"
#include "host/scene/node.h"

namespace velmora {

/// Whether that VIP level earns the animated frame around a portrait.
inline bool CanAddHeadEffect(int vip = userData().vip) {
    constexpr int kFramedFromVip = 5;
    return vip >= kFramedFromVip;
}

/// Lays that frame around a round portrait of the parent's size, moved by `offset`.
Node& CreateHeadEffect(Node& parent, Point offset = {});

}  // namespace velmora
