#pragma once

#include <vector>

#include "host/scene/node.h"
#include "rules/tables.h"

namespace velmora {

/// Lists what a pack or a chest holds. Answers with the popup's board, whose top is left free for the caller.
Node& MallGoodsDetailLayer(const std::vector<BoxReward>& goods);

}  // namespace velmora
