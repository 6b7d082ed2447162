#pragma once

// The survivors' base, which scrolls behind the home screen. All of this does nothing while that is not on show.

namespace velmora {

/// Builds the base anew, with its dots hidden. It stays scrolled as it was.
void MainLayerUIInit();

/// Shows the live base, or one still picture in its place.
void ShowMainLayer(bool bVisible);

/// The bubble that points a beginner to the campaign. There is never more than one.
void AddMissionAlert();

}  // namespace velmora
