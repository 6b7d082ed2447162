#pragma once

#include <string>

#include "battlefield/orders.h"
#include "rules/game_data.h"

// Believable fights for tests, benchmarks and pictures, made from the design tables alone.
namespace velmora {

struct SampleSquad {
    BattleHeroList heroes;
    BattlePositions positions;
};

enum class Upkeep {
    /// Advanced, trained and equipped as far as is usual for the level: the squad that the stages are tuned for.
    usual,
    /// Levels and nothing else.
    neglected,
};

/// The quality step that a usual squad has reached at that level.
int usualQuality(int level);

/// The early recruits, on as many positions as the level has opened.
SampleSquad sampleSquad(const GameData& tables, int level, Upkeep upkeep = Upkeep::usual);
SampleSquad sampleSquadOf(const GameData& tables, const std::vector<Id>& heroIds, int level,
                          Upkeep upkeep = Upkeep::usual);

/// What "pve/init" answers when everything that can drop does.
std::string sampleInitReply(const PassConfig& stage);
/// On auto-fight.
battlefield::Orders stageOrders(const GameData& tables, Id stageId, const SampleSquad& squad);
battlefield::Orders duelOrders(BattleSceneType type, const SampleSquad& left, const SampleSquad& right);

}  // namespace velmora
