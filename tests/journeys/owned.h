#pragma once

#include "base/scope.h"
#include "base/types.h"
#include "data/ware_house_data.h"

namespace velmora {

/// How many of an item the warehouse holds.
inline Amount owned(Id propId) { return use<WareHouseData>().getUserPropCount(propId); }

}  // namespace velmora
