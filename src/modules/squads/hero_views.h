#pragma once

#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "rules/records.h"

namespace velmora {

/// Null when nobody of the campaign squad stands there.
HeroPtr campaignHeroOn(int pos);

/// The hero's small head with quality border and stars, in place of whatever the sprite showed.
/// With its quality frame.
void showHeroHead(Sprite& head, const HeroRecord& hero);
/// Into a bar of a head's width, 133, which its layout places and scales.
void showStars(Node& bar, const HeroRecord& hero);

/// In the colour of the hero's quality, and with its step.
void showRankedName(Label& label, const HeroRecord& hero);

/// Fills the layout "squads/Stage" inside a page: the portrait and the name, or the note that nobody is there.
void showOnStage(Node& page, const HeroPtr& hero);

}  // namespace velmora
