#pragma once

#include "core/routes/shown_first.h"
#include "host/scene/node.h"

namespace velmora {

// Each opens the quest panel, on the main line or on the daily quests; an open panel is refreshed.
void onMainlineClicked();
void onTaskClicked();

/// The first rows of the daily quests as their panel opens on them, for their pictures alone.
Ref<Node> questListAhead();
/// What the panel shows first, as the daily quests open: those rows.
ShownFirst questPanelShownFirst();

/// Rebuilds the list of the open panel, from its first row.
void UpdateTaskInfo();

/// Sorts the quests, and redraws their panel and red dots. Only while the home screen is on show.
void RefreshMainLayerQuest();

}  // namespace velmora
