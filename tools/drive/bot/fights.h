#pragma once

#include <functional>

#include "drive/bot/errands.h"
#include "drive/driver.h"
#include "rules/tables.h"

namespace velmora::bot {

using Dares = std::function<bool(const PassConfig& stage)>;

/// Of the stages that the bot dares: new ground first, then a daily run, then the stage with the most of what the
/// squad lacks. Null when there is none.
const PassConfig* chooseStage(Driver& game, const Dares& dares);
/// From anywhere, through the stage's panel, the battle and its settlement; or, for a stage already won with every
/// star, by a free sweep where the VIP level allows one. Answers whether it was won.
bool fight(Driver& game, const PassConfig& stage, Tally& tally);
/// From the start of a fight that has been asked for, through its settlement, until the screen that it left shows.
/// Answers whether it was won.
bool playOut(Driver& game);
void claimStarChests(Driver& game);

}  // namespace velmora::bot
