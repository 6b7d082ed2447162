#pragma once

#include <algorithm>
#include <vector>

#include "rules/constants.h"
#include "rules/game_data.h"
#include "rules/records.h"

// A city has a normal part and an elite part, named by the `pve_type` of their stages.
namespace velmora {

/// Of one of a city's two parts.
inline bool isOnTheMap(const PassConfig& stage) {
    return stage.pve_type == kNormalStages || stage.pve_type == kEliteStages;
}
/// Rated in stars, and open to be fought again.
bool isRatedStage(const PassConfig& stage);

bool isStageWon(const PlayerRecord& player, Id stageId);

/// The stages that a player has won, gathered in one pass for a caller that asks of many stages. It answers as
/// `isStageWon` does: of records that share an id, the first one counts. A win recorded after it was made is not in it.
class WonStages {
public:
    explicit WonStages(const PlayerRecord& player);
    bool operator()(Id stageId) const { return std::ranges::binary_search(_won, stageId); }

private:
    /// In order, each once: one block, where a set would take a node for each stage.
    std::vector<Id> _won;
};

/// The player's records of one part, in the order of their opening.
std::vector<PassPtr> openedStages(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType);

/// Whether the part's last stage is won. A hidden stage never holds the chain back.
bool isPartPassed(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType);
bool isPartPassed(const GameData& data, const WonStages& won, Id sceneId, int pveType);
/// Needs the first city's normal part, the city's own normal part and the elite part of the city before it.
bool isElitePartOpen(const GameData& data, const PlayerRecord& player, Id sceneId);
bool isElitePartOpen(const GameData& data, const WonStages& won, Id sceneId);

struct StarCount {
    int curStar = 0;
    int totalStar = 0;
};
StarCount partStars(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType);

// Star boxes count from 1. A box that the row lacks is empty and needs no stars.
std::vector<BoxReward> starBoxRewards(const SceneConfig& city, int pveType, int box);
int starBoxThreshold(const SceneConfig& city, int pveType, int box);

/// The diamonds for the day's `count`-th purchase of more fights on an elite stage.
Amount extraFightsPrice(const GameData& data, int count, const PassConfig& stage);

/// The diamonds for the next win of a limited-time stage.
Amount limitedStagePrice(const LimitBattleRecord& record);

}  // namespace velmora
