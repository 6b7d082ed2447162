#pragma once

#include "core/routes/route.h"
#include "core/routes/shown_first.h"
#include "rules/attributes.h"
#include "rules/records.h"

namespace velmora {

/// What a hero gains with each level.
struct HeroGrowth {
    double HP_INCR = 0;
    double ATK_INCR = 0;
    double ARM_INCR = 0;
    double RES_INCR = 0;
};

/// A hero at one star. The main attributes are without the bonus of its position.
struct HeroAtStar {
    HeroAttrRecord attrs;
    HeroGrowth growth;
};

struct HeroLayerParam {
    /// The page to open on, from 1; the skills are the second.
    int selectIndex = 1;
    /// The first of the list when there is no such hero.
    Id initSelectHeroId = 0;
};

/// The hero screen and its result popups.
struct HeroRoutes {
    ScreenRoute<HeroLayerParam> HeroLayer;
    /// What the hero screen shows first, for the home screen to make ahead, once a run.
    ShownFirst (*shownFirst)() = doNothing;

    /// The choice of the player's avatar.
    void (*ChooseHeroHeadIconLayerEnter)() = notAvailable;
    void (*HeroUpgradeAdvLayerEntry)(const HeroPtr& hero, double oldFightVal, double newFightVal) = notAvailable;
    void (*HeroUpgradeStarLayerEntry)(const HeroPtr& hero, const HeroAtStar& before,
                                      const HeroAtStar& after) = notAvailable;
};

}  // namespace velmora
