#pragma once

#include "core/routes/forge.h"

namespace velmora {

void IntensifyLayerEnter(const IntensifyParam& param);
void IntensifyLayerExit();
/// The forge's layout and the page of its first tab, which it builds as it opens, built for their pictures.
ShownFirst intensifyLayerShownFirst();

}  // namespace velmora
