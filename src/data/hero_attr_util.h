#pragma once

#include <vector>

#include "rules/attributes.h"
#include "rules/records.h"

namespace velmora {

/// The attribute formula of rules/heroes.h, fed with the bonus of the position on which a hero stands.
struct HeroAttrUtil {
    /// A hero without a row is left out.
    static HeroAttrTable calcHerosAttr(const std::vector<HeroPtr>& heroes, int type, const SquadList& squads);
    static HeroAttrRecord caleHeroAttr(const HeroRecord& hero, int type, const SquadList& squads);
    /// The four main attributes, without any position.
    static HeroAttrRecord getHeroBaseAttr(const HeroRecord& hero);

    // Neither considers gold.
    static bool getIsUpgradeStar();
    static std::vector<Id> getHeroCanlock();
};

}  // namespace velmora
