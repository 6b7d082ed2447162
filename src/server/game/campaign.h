#pragma once

#include "server/call.h"

namespace velmora::server {

/// Does nothing for a stage that is open already.
void openStage(Player& player, const PassConfig& stage);
/// Refuses a stage that is not open. What follows it opens with `openDueStages`.
void recordWin(Player& player, const PassConfig& stage, int stars);

/// Appends a record for each stage and city that the wins and the level so far have opened.
/// A city's first stage opens with the last of the city before; the city itself waits for its level.
void openDueStages(Call& call);

}  // namespace velmora::server
