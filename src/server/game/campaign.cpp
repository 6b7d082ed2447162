/*
 * Opens the stages and cities that a player's wins and level have earned, and records the wins. A
 * win only updates a stage that is already open; `openDueStages` then walks the cities in table
 * order and opens what follows. It may run again at no cost to the records, since those already
 * there are left alone.
 */
#include "server/game/campaign.h"

#include <algorithm>

#include "rules/campaign.h"

namespace velmora::server {
namespace {

constexpr int kCityOpen = 1;

/// A part's stages are won in order.
void openFirstUnwonStage(Call& call, const WonStages& won, Id cityId, int pveType) {
    // The search halves the list, so it needs the won stages to come first without a gap. With the
    // first three won it finds the fourth; with all won it finds the end, and nothing opens.
    const Rows<PassConfig>& stages = call.tables.passesOf(cityId, pveType);
    const auto next = std::ranges::partition_point(stages, [&won](const PassConfig* stage) { return won(stage->id); });
    if (next != stages.end()) openStage(call.player, **next);
}

}  // namespace

void openStage(Player& player, const PassConfig& stage) {
    if (findBy(player.pve_pass, &PassRecord::id, stage.id)) return;
    player.pve_pass.push_back(std::make_shared<PassRecord>(PassRecord{stage.id, stage.scene_id, PVE_STAGE_STATE_OPEN}));
    // Only normal stages move `pve_id`, and it never goes down.
    if (stage.pve_type == kNormalStages) player.pve_id = std::max(player.pve_id, stage.id);
}

void recordWin(Player& player, const PassConfig& stage, int stars) {
    PassRecord& record = found(findBy(player.pve_pass, &PassRecord::id, stage.id).get(), ErrorCode::stageLocked);
    record.state = PVE_STAGE_STATE_FINISH;
    // A weaker repeat keeps the better rating: 3 stars, then 1, stays at 3.
    if (isRatedStage(stage)) record.star = std::max(record.star, stars);
}

void openDueStages(Call& call) {
    Player& player = call.player;
    // Opening a stage records no win, so the wins gathered here hold for the whole walk.
    const WonStages won(player);
    for (const SceneConfig& city : call.tables.pvescene) {
        openFirstUnwonStage(call, won, city.id, kNormalStages);
        if (player.level >= city.level && !findBy(player.pve_scene, &SceneRecord::id, city.id)) {
            player.pve_scene.push_back({.id = city.id, .state = kCityOpen});
        }
        // Ends the whole walk, so no later city opens on level alone, and this city's elite stages
        // wait too.
        if (!isPartPassed(call.tables, won, city.id, kNormalStages)) return;
        if (isElitePartOpen(call.tables, won, city.id)) openFirstUnwonStage(call, won, city.id, kEliteStages);
    }
}

}  // namespace velmora::server
