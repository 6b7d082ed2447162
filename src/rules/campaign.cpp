#include "rules/campaign.h"

#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr Amount kNotForSale = 999;

}  // namespace

bool isRatedStage(const PassConfig& stage) { return stage.size >= kPassCardStage && stage.size <= kHiddenStage; }

bool isStageWon(const PlayerRecord& player, Id stageId) {
    const PassPtr record = findBy(player.pve_pass, &PassRecord::id, stageId);
    return record && record->state == PVE_STAGE_STATE_FINISH;
}

std::vector<PassPtr> openedStages(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType) {
    return filtered(player.pve_pass, [&](const PassPtr& record) {
        const PassConfig* stage = record->scene_id == sceneId ? data.findPass(record->id) : nullptr;
        return stage && stage->pve_type == pveType;
    });
}

bool isPartPassed(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType) {
    const auto& stages = data.passesOf(sceneId, pveType);
    const bool endsHidden = !stages.empty() && stages.back()->size == kHiddenStage;
    const auto* last = atPosition(stages, std::ssize(stages) - (endsHidden ? 1 : 0));
    return last && isStageWon(player, (*last)->id);
}

bool isElitePartOpen(const GameData& data, const PlayerRecord& player, Id sceneId) {
    const SceneConfig* city = data.findScene(sceneId);
    if (!city || !isPartPassed(data, player, kFirstCityId, kNormalStages)) return false;
    if (city->previousCity() == 0 || sceneId == kFirstCityId) return true;
    return isPartPassed(data, player, sceneId, kNormalStages) &&
           isPartPassed(data, player, city->previousCity(), kEliteStages);
}

StarCount partStars(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType) {
    StarCount stars;
    for (const PassConfig* stage : data.passesOf(sceneId, pveType)) {
        if (isRatedStage(*stage)) stars.totalStar += kStarsPerStage;
    }
    for (const PassPtr& record : openedStages(data, player, sceneId, pveType)) stars.curStar += record->star;
    return stars;
}

std::vector<BoxReward> starBoxRewards(const SceneConfig& city, int pveType, int box) {
    const auto* rewards = atPosition(pveType == kNormalStages ? city.box_item : city.elite_box_item, box);
    return rewards ? *rewards : std::vector<BoxReward>{};
}

int starBoxThreshold(const SceneConfig& city, int pveType, int box) {
    const int* stars = atPosition(pveType == kNormalStages ? city.box_star : city.elite_box_star, box);
    return stars ? *stars : 0;
}

Amount extraFightsPrice(const GameData& data, int count, const PassConfig& stage) {
    const ConsumeConfig* prices = data.findConsume(count);
    if (!prices || stage.pve_type != kEliteStages) return kNotForSale;
    return stage.size == kHiddenStage ? prices->hidden : prices->herocard;
}

Amount limitedStagePrice(const LimitBattleRecord& record) {
    const Amount cityNumber = record.id - limitedStageOf(kFirstCityId) + 1;
    return (25 + 5 * cityNumber) * (record.n + 1) + 10;
}

}  // namespace velmora
