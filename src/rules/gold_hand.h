#pragma once

#include "base/types.h"

namespace velmora {

/// The gold of the purchase that follows `boughtToday` others, before any lucky multiple.
Amount goldHandYield(int playerLevel, int boughtToday);

}  // namespace velmora
