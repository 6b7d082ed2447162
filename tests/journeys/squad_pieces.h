#pragma once

#include "base/types.h"

namespace velmora {

/// The plainest weapon; the plainest pieces of the other slots follow it, one id a slot.
constexpr Id kPlainWeapon = 250101;

}  // namespace velmora
