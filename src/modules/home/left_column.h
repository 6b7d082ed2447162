#pragma once

// The home screen's buttons for the quests and the activity centre, and its row of activity icons.

namespace velmora {

/// Builds both anew, and asks for the list of activities.
void MainLayerLeftButtonInit();

// The observers of ActivityCenterData, for as long as the home screen is on show.
void onActivitiesInfoFetched();
void onActivityCenterStateChanged();
void onActivityStateChanged(int type);

void onOpenChestClicked();

}  // namespace velmora
