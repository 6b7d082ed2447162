#pragma once

#include "core/routes/campaign.h"

namespace velmora {

/// Shows a stage before it is fought or swept. Nothing happens while a panel is open.
void BattleInfoLayerEntry(const PassConfig& stage, const StagePanelParam& param);
void BattleInfoLayerExit();

}  // namespace velmora
