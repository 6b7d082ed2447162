#pragma once

#include "core/routes/hero.h"

// Each shows a hero before and after a change that the record already has, and announces on globalDispatcher() when it
// has gone. An entry does nothing while a popup of its kind is open.

namespace velmora {

void HeroUpgradeAdvLayerEntry(const HeroPtr& uHero);
void HeroUpgradeAdvLayerExit();

void HeroUpgradeStarLayerEntry(const HeroPtr& uHero, const HeroAtStar& before, const HeroAtStar& after);
void HeroUpgradeStarLayerExit();

}  // namespace velmora
