#pragma once

#include <functional>
#include <string>

#include "drive/driver.h"

namespace velmora {

/// Called with a name for the moment, each time before the player acts.
using GuideWitness = std::function<void(const std::string& moment)>;

/// Plays as a new player who does only what the game asks for, until the condition holds.
void followGuideUntil(Driver& game, const std::function<bool()>& arrived, const GuideWitness& witness = {});
/// The same until the guide has reached that step.
void followGuide(Driver& game, int untilStep, const GuideWitness& witness = {});

/// Taps through every dialogue that is on show or waiting.
void readDialogues(Driver& game);

}  // namespace velmora
