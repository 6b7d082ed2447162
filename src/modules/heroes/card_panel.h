#pragma once

#include "modules/heroes/hero_page.h"
#include "rules/heroes.h"

namespace velmora {

/// The selected hero's name, stars and cards, with the button that unlocks the hero or adds a star.
class HeroMidLayer final : public HeroPageBase {
public:
    /// Its view is the hero screen's own, over which its parts lie.
    HeroMidLayer(HeroLayer& heroLayer, Node& view);

private:
    struct StateInfo {
        bool bMax = false;
        Amount count = 0;
        /// Of the unlock, or of the next star.
        CardPrice price;

        bool isEnough() const { return !bMax && count >= price.cards; }
    };

    void showHero() override;
    StateInfo getStateInfo() const;
    void fillHeroCard();
    void fillLooks();
    void fillNameButton() const;
    void upgradeStarHandler() const;

    Handle<> _starColumn;
};

}  // namespace velmora
