#pragma once

#include <string_view>

#include "host/scene/node.h"

namespace velmora {

/// Plays the particles of a layout, such as "particle/starEffect.plist", at the node's centre. They are removed after
/// `exitTime` seconds when that is above 0.
Node& RunSmallPaticleEffect(Node& node, int zOrder, std::string_view particlePath, float exitTime, int tag = kNoTag);

}  // namespace velmora
