#pragma once

#include <vector>

#include "rules/api/battle.h"
#include "server/call.h"

namespace velmora::server {

/// Refuses unless the player may win that stage so many times more today, and has what that costs.
void requireFightable(Call& call, const PassConfig& stage, int times = 1);

/// What one win would pay, its drops doubled on the campaign's stages while the welfare week runs, the stage's gold
/// included. The gifts of a first win are among them while it is unwon.
std::vector<PropCount> rollDrops(Call& call, const PassConfig& stage);

/// Takes the energy for so many wins, and counts them against the day's tries and on the daily quests.
void chargeWins(Call& call, const PassConfig& stage, int times = 1);

/// Gives the stage's hero experience to the campaign squad, and tells where each hero now stands.
std::vector<HeroChange> trainSquad(Call& call, const PassConfig& stage);

/// Takes the diamonds for a win of a limited-time stage, and counts it. Tells the price.
Amount chargeLimitedStage(Call& call, const PassConfig& stage);

/// The first win of a city's last stage opens its limited-time stage for a day. Null after any other.
const LimitBattleRecord* offerLimitedStage(Call& call, const PassConfig& firstWon);

}  // namespace velmora::server
