/*
 * Answers which stages and city parts a player has won or opened, and what stars, boxes and extra
 * fights come to. The rules for a passed part and an open elite part are templates over a "won"
 * test. That test is either a lookup in the player's records or a `WonStages` built beforehand, so
 * both overloads follow the same rule. Stage order and kind come from the game data, while state
 * and stars come from the player's records.
 */
#include "rules/campaign.h"

#include <algorithm>
#include <utility>

#include "rules/constants.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The price given when the table has no row for the count or the stage is not an elite one.
constexpr Amount kNotForSale = 999;

// Only the last stage is tested, not the ones before it. With ten stages of which the tenth is
// hidden, the ninth decides. An empty part, or one with nothing but a hidden stage, has no such
// stage and counts as not passed.
template <class Won>
bool partPassed(const GameData& data, const Won& won, Id sceneId, int pveType) {
    const auto& stages = data.passesOf(sceneId, pveType);
    const bool endsHidden = !stages.empty() && stages.back()->size == kHiddenStage;
    const auto* last = atPosition(stages, std::ssize(stages) - (endsHidden ? 1 : 0));
    return last && won((*last)->id);
}

template <class Won>
bool elitePartOpen(const GameData& data, const Won& won, Id sceneId) {
    const SceneConfig* city = data.findScene(sceneId);
    if (!city || !partPassed(data, won, kFirstCityId, kNormalStages)) return false;
    // A city with no city before it needs nothing beyond the first city's normal part, checked
    // above.
    if (city->previousCity() == 0 || sceneId == kFirstCityId) return true;
    return partPassed(data, won, sceneId, kNormalStages) && partPassed(data, won, city->previousCity(), kEliteStages);
}

}  // namespace

bool isRatedStage(const PassConfig& stage) { return stage.size >= kPassCardStage && stage.size <= kHiddenStage; }

bool isStageWon(const PlayerRecord& player, Id stageId) {
    const PassPtr record = findBy(player.pve_pass, &PassRecord::id, stageId);
    return record && record->state == PVE_STAGE_STATE_FINISH;
}

std::vector<PassPtr> openedStages(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType) {
    return filtered(player.pve_pass, [&](const PassPtr& record) {
        // The city is compared first, so the table is searched only for records of this city; a
        // record without a table row is dropped.
        const PassConfig* stage = record->scene_id == sceneId ? data.findPass(record->id) : nullptr;
        return stage && stage->pve_type == pveType;
    });
}

WonStages::WonStages(const PlayerRecord& player) {
    // Of each id, the first record counts: sorted by id and then by place, it leads those of its id.
    struct Seen {
        Id id;
        std::size_t place;
        bool won;
    };
    std::vector<Seen> records;
    records.reserve(player.pve_pass.size());
    for (const PassPtr& record : player.pve_pass) {
        records.push_back({record->id, records.size(), record->state == PVE_STAGE_STATE_FINISH});
    }
    // The place breaks ties between equal ids, because this sort does not keep equal elements in
    // order by itself.
    std::ranges::sort(records, {}, [](const Seen& seen) { return std::pair(seen.id, seen.place); });
    _won.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const bool first = i == 0 || records[i - 1].id != records[i].id;
        // If a stage is recorded first as open and later as finished, it is left out. Ids are
        // appended in ascending order, which the binary search in `operator()` relies on.
        if (first && records[i].won) _won.push_back(records[i].id);
    }
}

bool isPartPassed(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType) {
    return partPassed(
        data, [&player](Id id) { return isStageWon(player, id); }, sceneId, pveType);
}

bool isPartPassed(const GameData& data, const WonStages& won, Id sceneId, int pveType) {
    return partPassed(data, won, sceneId, pveType);
}

bool isElitePartOpen(const GameData& data, const PlayerRecord& player, Id sceneId) {
    return elitePartOpen(
        data, [&player](Id id) { return isStageWon(player, id); }, sceneId);
}

bool isElitePartOpen(const GameData& data, const WonStages& won, Id sceneId) {
    return elitePartOpen(data, won, sceneId);
}

StarCount partStars(const GameData& data, const PlayerRecord& player, Id sceneId, int pveType) {
    StarCount stars;
    for (const PassConfig* stage : data.passesOf(sceneId, pveType)) {
        // The total comes from the table, so stages not yet opened count too: ten rated stages
        // make 30.
        if (isRatedStage(*stage)) stars.totalStar += kStarsPerStage;
    }
    for (const PassPtr& record : openedStages(data, player, sceneId, pveType)) stars.curStar += record->star;
    return stars;
}

std::vector<BoxReward> starBoxRewards(const SceneConfig& city, int pveType, int box) {
    // Any type other than normal reads the elite lists.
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
    // Limited stage ids run parallel to city ids, so the first city gives 1 and the next id gives
    // 2.
    const Amount cityNumber = record.id - limitedStageOf(kFirstCityId) + 1;
    // For the first city the price is 30 * 1 + 10 = 40 at `n` 0 and 30 * 2 + 10 = 70 at `n` 1.
    return (25 + 5 * cityNumber) * (record.n + 1) + 10;
}

}  // namespace velmora
