#pragma once

#include "base/types.h"
#include "host/scene/progress_bar.h"

namespace velmora {

/// For a progress bar; full when there is no whole to reach.
float percent(Amount part, Amount whole);

/// Fills the layer with the minutes and seconds until the next point of energy, and keeps them current until the layer
/// is removed; so too the "57/100" in the label tagged 1 beside the layer, and the bar. At full energy the layer hides.
void CreateEnergyTime(Node& countdownLayer, Handle<ProgressBar> energyProgressBar = {});

}  // namespace velmora
