/*
 * Holds the rules around a stage fight: whether it may be fought, what a win drops, what it costs
 * and what it opens. The checks in `requireFightable` change nothing, and the charges are taken by
 * `chargeWins` and `chargeLimitedStage`. First-win gifts depend on the stage still being unwon, so
 * drops have to be rolled before the win is recorded.
 */
#include "server/game/stages.h"

#include "base/clock.h"
#include "rules/battle_contract.h"
#include "rules/campaign.h"
#include "rules/heroes.h"
#include "rules/squads.h"
#include "server/game/activities.h"
#include "server/game/daily_runs.h"
#include "server/game/heroes.h"
#include "server/game/inventory.h"
#include "server/game/quests.h"

namespace velmora::server {
namespace {

constexpr int kLimitedStageSeconds = kSecondsPerDay;

// Adds a record on first use, so it serves for counting; `triesUsed` reads without adding one.
PassLimitRecord& triesOn(Player& player, Id stageId) {
    auto& counts = player.limit.pve_count;
    PassLimitRecord* record = findBy(counts, &PassLimitRecord::id, stageId);
    return record ? *record : counts.emplace_back(PassLimitRecord{.id = stageId});
}

int triesUsed(const Player& player, Id stageId) {
    const PassLimitRecord* record = findBy(player.limit.pve_count, &PassLimitRecord::id, stageId);
    return record ? record->num : 0;
}

void requireOnTheMap(const Player& player, const PassConfig& stage, int times) {
    require(findBy(player.pve_pass, &PassRecord::id, stage.id) &&
                findBy(player.pve_scene, &SceneRecord::id, stage.scene_id),
            ErrorCode::stageLocked);
    // A stage that is not rated can be won only once.
    require(isRatedStage(stage) || !isStageWon(player, stage.id), ErrorCode::stageCleared);
    // Counts the wins asked for as well as those used: 2 used and 2 asked need a limit of at least
    // 4.
    require(stage.pve_type != kEliteStages || triesUsed(player, stage.id) + times <= kEliteFightsPerDay,
            ErrorCode::dailyLimit);
}

LimitBattleRecord& limitedRecord(Player& player, const PassConfig& stage) {
    return found(findBy(player.limit_pve, &LimitBattleRecord::id, stage.id), ErrorCode::stageLocked);
}

void requireOnOffer(Player& player, const PassConfig& stage) {
    const LimitBattleRecord& record = limitedRecord(player, stage);
    require(record.time > 0 && record.n < kLimitedStageFights, ErrorCode::stageLocked);
    require(player.cash >= limitedStagePrice(record), ErrorCode::notEnoughDiamonds);
}

}  // namespace

void requireFightable(Call& call, const PassConfig& stage, int times) {
    call.requireLevel(stage.level_limit);
    if (isOnTheMap(stage)) requireOnTheMap(call.player, stage, times);
    if (stage.pve_type == kLimitedStages) requireOnOffer(call.player, stage);
    if (stage.pve_type == kDailyStages) requireDailyEntry(call, stage.scene_id);
    if (stage.id == kScoreStageId) {
        requireRaidOpen(call);
        require(raidRecord(call).wait == 0, ErrorCode::fightTooSoon);
    }
    // The whole batch must be affordable: 5 wins at 6 energy need 30. `chargeWins` takes the same
    // product.
    require(call.player.energy >= stage.energy * times, ErrorCode::notEnoughEnergy);
}

std::vector<PropCount> rollDrops(Call& call, const PassConfig& stage) {
    std::vector<PropCount> drops;
    addCount(drops, GOLD_PROP_ID, stage.gold);
    // The welfare week doubles the campaign's drops for everyone.
    const Amount times = isOnTheMap(stage) && welfareWeekRuns(call) ? 2 : 1;
    for (const DropChance& drop : stage.drop) {
        // Each drop is rolled on its own, so a win can bring several or none. A rate of 100 always
        // drops and 0 never does. Doubling raises the number, not the chance: 2 pieces become 4.
        if (call.random().between(1, 100) <= drop.rate) addCount(drops, drop.prop_id, drop.num * times);
    }
    if (!isStageWon(call.player, stage.id)) {
        // First-win gifts are certain, and like the gold they are not doubled.
        for (const auto& [propId, num] : stage.first_drop) addCount(drops, propId, num);
    }
    return drops;
}

void chargeWins(Call& call, const PassConfig& stage, int times) {
    spend(call.player, ENERGY_PROP_ID, stage.energy * times);
    if (stage.pve_type == kEliteStages) {
        // The tally that `requireOnTheMap` holds against the daily limit.
        triesOn(call.player, stage.id).num += times;
        countQuest(call, TASK_TYPE_ELITE_PVE_BATTLE, times);
    }
    if (stage.pve_type == kDailyStages) call.player.dailyWins[stage.scene_id] += times;
    if (stage.pve_type == kDailyStages || stage.id == kScoreStageId) {
        countQuest(call, TASK_TYPE_ACTIVITY_PASS, times);
    } else if (stage.id != kTutorialStageId) {
        // An elite win gets here as well, so it counts on both the elite and the normal quest. The
        // tutorial stage counts on neither.
        countQuest(call, TASK_TYPE_NORMAL_PASS, times);
    }
}

std::vector<HeroChange> trainSquad(Call& call, const PassConfig& stage) {
    std::vector<HeroChange> trained;
    for (const SquadHeroPair& place : stationedHeroes(call.player.position, kCampaignSquad)) {
        // The reference leads to the player's own hero, so the level and experience reported below
        // are those after the gain.
        HeroRecord& hero = ownedHero(call.player, place.hero.id);
        gainHeroExp(call.tables, hero, stage.hero_exp, call.player.level);
        trained.push_back({.hero_id = hero.hero_id, .level = hero.level, .exp = hero.exp});
    }
    return trained;
}

Amount chargeLimitedStage(Call& call, const PassConfig& stage) {
    LimitBattleRecord& record = limitedRecord(call.player, stage);
    // The price is worked out before the win is counted, as it comes from the record that the
    // count changes. This keeps it equal to the price checked in `requireOnOffer`.
    const Amount price = limitedStagePrice(record);
    spend(call.player, CASH_PROP_ID, price);
    ++record.n;
    return price;
}

const LimitBattleRecord* offerLimitedStage(Call& call, const PassConfig& firstWon) {
    const Id limited = limitedStageOf(firstWon.scene_id);
    if (firstWon.pve_type != kNormalStages || !call.tables.findPass(limited)) return nullptr;
    // Compares addresses, so `firstWon` must be the tables' own row and not a copy; an equal copy
    // would never match. The type check above ensures that such a row is itself in the list, which
    // `back` needs to be non-empty.
    if (call.tables.passesOf(firstWon.scene_id, kNormalStages).back() != &firstWon) return nullptr;
    // The end is kept as a point in time, while the record carries the length in seconds.
    call.player.limitedStageEnds[limited] = call.now + kLimitedStageSeconds;
    // No search for an existing record is made, so the caller must keep to first wins or the stage
    // is listed twice. The pointer leads into the player's list; use it before that list changes.
    return &call.player.limit_pve.emplace_back(LimitBattleRecord{.id = limited, .time = kLimitedStageSeconds});
}

}  // namespace velmora::server
