#pragma once

#include "core/routes/forge.h"

namespace velmora {

void IntensifyLayerEnter(const IntensifyParam& param);
void IntensifyLayerExit();

}  // namespace velmora
