#pragma once

namespace velmora {

// Each opens the quest panel, on the main line or on the daily quests; an open panel is refreshed.
void onMainlineClicked();
void onTaskClicked();

/// Rebuilds the list of the open panel, from its first row.
void UpdateTaskInfo();

/// Sorts the quests, and redraws their panel and red dots. Only while the home screen is on show.
void RefreshMainLayerQuest();

}  // namespace velmora
