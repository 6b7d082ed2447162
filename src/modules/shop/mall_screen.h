/*
 * Declares how the mall screen is opened and closed.
 */
#pragma once

#include "core/routes/shop.h"

namespace velmora {

void MallLayerEnter(const MallParam& param);
void MallLayerExit();

}  // namespace velmora
