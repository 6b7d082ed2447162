#pragma once

#include "host/scene/node.h"

namespace velmora {

/// Plays the hero screen's own steps of the new-player guide, for as long as the screen lasts.
void watchHeroScreenGuide(Owner screen, Node& backButton);

/// Plays the first of the one-time hints about heroes that is due, if any.
void showFirstHeroHint(Node& skillsTab);

}  // namespace velmora
