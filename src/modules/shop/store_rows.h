#pragma once

#include "host/scene/node.h"
#include "rules/api/payment.h"

namespace velmora {

inline constexpr float kPackRowWidth = 500;
inline constexpr float kPackRowHeight = 125;
inline constexpr float kBuyButtonSize = 115;
inline constexpr float kBuyButtonGap = 5;

/// One offer of the recharge list: the shared row layout, filled by tag, and its buy button beside it.
Ref<Node> makePackRow(const CashPack& pack);

}  // namespace velmora
