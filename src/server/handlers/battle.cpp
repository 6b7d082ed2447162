/*
 * Opens and settles stage fights, and settles arena fights opened elsewhere. Opening a stage notes
 * it in openFight and fixes its drops in promisedDrops; finishing it takes both back, checks the
 * client's key against them, and then pays. The score battle can also end in defeat, which records
 * its points and pays no drops. An arena report is accepted while the fighting flag is up and
 * names a listed opponent.
 */
#include "rules/api/battle.h"

#include <algorithm>
#include <utility>

#include "base/crypto.h"
#include "rules/battle_contract.h"
#include "rules/campaign.h"
#include "server/game/arena.h"
#include "server/game/campaign.h"
#include "server/game/daily_runs.h"
#include "server/game/inventory.h"
#include "server/game/progress.h"
#include "server/game/quests.h"
#include "server/game/stages.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// Of the score battle, whose undead outgrow any squad long before.
constexpr Amount kHighestCredibleScore = 100'000;

// A win over an equal opponent brings 20 points, and the spread keeps every win between 10 and 30.
constexpr Amount kEvenMatchScore = 20;
constexpr Amount kScoreSpread = 10;
/// So many points of the opponent's lead are worth one more for the win.
constexpr Amount kLeadPerPoint = 20;
constexpr Amount kArenaWinCoins = 20;
constexpr Amount kArenaLossCoins = 5;
constexpr Amount kArenaWinGoldPerLevel = 50;

// Used both for the reply that opens a fight and for the digest that checks its report, so the two
// see the same waves in the same order.
std::vector<std::vector<StageMonster>> wavesOf(const PassConfig& stage) {
    std::vector<std::vector<StageMonster>> waves;
    for (const std::vector<Id>& wave : stage.waves) {
        auto& monsters = waves.emplace_back();
        for (const Id id : wave) monsters.push_back({id});
    }
    return waves;
}

std::vector<StageDrop> numbered(const std::vector<PropCount>& rolled) {
    std::vector<StageDrop> drops;
    // The number is taken before the drop is added, so the drops count from 1.
    for (const auto& [propId, num] : rolled) drops.push_back({std::ssize(drops) + 1, propId, num});
    return drops;
}

/// A fight that was opened before and never reported is forgotten.
PveInitRequest::Reply startFight(Call& call, const PveInitRequest& request) {
    const PassConfig& stage = found(call.tables.findPass(request.id), ErrorCode::stageLocked);
    requireFightable(call, stage);
    Player& player = call.player;
    player.openFight = stage.id;
    // Drops are rolled once and kept until the stage is won. Opening the same stage again promises
    // the same drops, so restarting cannot be used to roll for better ones.
    if (!player.promisedDrops.contains(stage.id)) player.promisedDrops[stage.id] = numbered(rollDrops(call, stage));
    return {player.energy, call.now, player.energy_time, wavesOf(stage), player.promisedDrops[stage.id]};
}

RewardList payDrops(Call& call, const std::vector<StageDrop>& drops, Amount survivorGold) {
    std::vector<PropCount> gifts;
    for (const StageDrop& drop : drops) addCount(gifts, drop.prop_id, drop.amount);
    addCount(gifts, GOLD_PROP_ID, survivorGold);
    return grant(call, gifts);
}

std::optional<LimitBattleRecord> copyOf(const LimitBattleRecord* record) {
    return record ? std::optional(*record) : std::nullopt;
}

void advanceCampaign(Call& call, const PassConfig& stage, int stars, CombatResult& result) {
    if (isOnTheMap(stage)) {
        // Must be asked before recordWin, after which the stage would count as won and no first
        // win could be told.
        const bool first = !isStageWon(call.player, stage.id);
        recordWin(call.player, stage, stars);
        openDueStages(call);
        if (first) result.new_limit_pve = copyOf(offerLimitedStage(call, stage));
    } else if (stage.pve_type == kLimitedStages) {
        result.cost_cash = chargeLimitedStage(call, stage);
        result.new_limit_pve = copyOf(findBy(call.player.limit_pve, &LimitBattleRecord::id, stage.id));
    } else if (stage.id == kScoreStageId) {
        recordRaidFight(call, 0);
    }
}

CombatResult finishFight(Call& call, const PveFinishRequest& request) {
    Player& player = call.player;
    // Reading the open fight also clears it, so a second report finds 0 in place of a stage.
    const PassConfig& stage = found(call.tables.findPass(std::exchange(player.openFight, 0)), ErrorCode::noSuchFight);
    // A copy, because the entry is erased on the next line while the digest and the payment still
    // need the drops.
    const std::vector<StageDrop> drops = player.promisedDrops.at(stage.id);
    player.promisedDrops.erase(stage.id);
    // The digest is worked out anew from the waves, the promised drops and the secret, so a change
    // to how drops are numbered or ordered changes the key too.
    require(equalInConstantTime(request.pvekey, stageDigest(wavesOf(stage), drops, call.policy.pveSecret)),
            ErrorCode::noSuchFight);
    require(request.star <= kStarsPerStage && request.survivor <= stage.survivor_num, ErrorCode::badRequest);

    // Sizes from before the win. What lies beyond them afterwards is new, which holds as long as
    // stages and cities are added at the end.
    const std::size_t stagesBefore = player.pve_pass.size();
    const std::size_t citiesBefore = player.pve_scene.size();
    CombatResult result{.hero_exp = stage.hero_exp};
    chargeWins(call, stage);
    advanceCampaign(call, stage, request.star, result);
    result.prop_info = payDrops(call, drops, request.survivor * stage.survivor_gold);
    result.user_info = gainExperience(call, stage.user_exp);
    result.hero_info = trainSquad(call, stage);
    for (const PassPtr& opened : player.pve_pass | std::views::drop(stagesBefore)) result.pve_pass.push_back(*opened);
    if (player.pve_scene.size() > citiesBefore) result.new_scene = player.pve_scene.back();
    return result;
}

EmptyReply loseScoreBattle(Call& call, const PveDefeatRequest& request) {
    Player& player = call.player;
    // The promised drops stay, so the next try at this stage offers them again.
    require(std::exchange(player.openFight, 0) == kScoreStageId, ErrorCode::noSuchFight);
    require(request.score <= kHighestCredibleScore, ErrorCode::badRequest);
    recordRaidFight(call, request.score);
    return {};
}

Amount scoreForBeating(Amount own, Amount opponent) {
    // Whole division drops the remainder: a lead of 100 gives 20 + 5 = 25, a lead of 19 gives 20,
    // and leads from 200 up give 30. A weaker opponent lowers it the same way, down to 10.
    return kEvenMatchScore + std::clamp((opponent - own) / kLeadPerPoint, -kScoreSpread, kScoreSpread);
}

ArenaBattleRequest::Reply reportArenaFight(Call& call, const ArenaBattleRequest& request) {
    Player& player = call.player;
    ArenaState& arena = player.arena;
    // The flag falls before the opponent is checked, so a report that names a wrong one closes the
    // fight as well.
    require(std::exchange(arena.fighting, false) && contains(arena.opponents, request.fuid), ErrorCode::noSuchFight);
    countQuest(call, TASK_TYPE_PVP_BATTLE);
    if (!request.win) {
        call.store.addArenaLog({player.uid, request.fuid, false, call.now, request.log});
        // A loss pays a few coins and leaves score and opponents as they are.
        return {.items = grant(call, {{RED_PROP_ID, kArenaLossCoins}})};
    }

    // Worked out before loseDefence and climbArena, so that it rests on the scores the two had
    // when they fought.
    const Amount gained = scoreForBeating(arena.score, call.store.findStanding(request.fuid).value().arenaScore);
    call.store.addArenaLog({player.uid, request.fuid, true, call.now, request.log, gained});
    loseDefence(call, request.fuid, gained);
    climbArena(call, gained);
    drawOpponents(call);
    return {.items = grant(call, {{RED_PROP_ID, kArenaWinCoins}, {GOLD_PROP_ID, kArenaWinGoldPerLevel * player.level}}),
            .score = gained};
}

}  // namespace

void addBattleRoutes(Routes& routes) {
    routes.add(startFight);
    routes.add(finishFight);
    routes.add(loseScoreBattle);
    routes.add(reportArenaFight);
}

}  // namespace velmora::server
