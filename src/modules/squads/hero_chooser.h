/*
 * Declares the functions that enter the hero chooser, given its parameters, and leave it.
 */
#pragma once

#include "core/routes/squads.h"

namespace velmora {

void ChangeHeroLayer_V2Enter(const ChangeHeroParam& param);
void ChangeHeroLayer_V2Exit();

}  // namespace velmora
