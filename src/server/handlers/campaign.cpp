/*
 * Handles what surrounds the campaign's fights: star boxes, sweeps that repeat a stage without
 * fighting it, and extra tries at elite stages. A sweep checks the right to sweep and the stage
 * itself, then takes payment and the wins' cost, and only then rolls drops and grants everything
 * at once. Star boxes and tries are edited in place, through references into the player's records.
 */
#include "rules/campaign.h"

#include "rules/api/campaign.h"
#include "rules/api/star_box.h"
#include "server/game/activities.h"
#include "server/game/inventory.h"
#include "server/game/progress.h"
#include "server/game/stages.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

/// Half a squad, so that fighting stays the better training.
constexpr int kHeroesPaidInTonics = 3;

StarBoxRequest::Reply claimStarBox(Call& call, const StarBoxRequest& request) {
    Player& player = call.player;
    SceneRecord& opened = found(findBy(player.pve_scene, &SceneRecord::id, request.scene_id), ErrorCode::stageLocked);
    auto& boxes = found(atPosition(opened.starbox, request.scene_type), ErrorCode::badRequest);
    // A reference to the stored mark, so setting it to 1 below is what closes the box.
    int& claimed = found(atPosition(boxes, request.box_id), ErrorCode::badRequest);
    require(claimed == 0, ErrorCode::alreadyClaimed);
    const SceneConfig& city = call.tables.requireScene(opened.id);
    require(partStars(call.tables, player, city.id, request.scene_type).curStar >=
                starBoxThreshold(city, request.scene_type, request.box_id),
            ErrorCode::notEarned);

    claimed = 1;
    std::vector<PropCount> contents;
    for (const auto& [propId, num] : starBoxRewards(city, request.scene_type, request.box_id)) {
        contents.push_back({propId, num});
    }
    return {grant(call, contents)};
}

/// A batch is all free or all paid.
void payForSweeps(Call& call, int times) {
    int& used = call.player.limit.pve_automatic;
    // With 10 free sweeps a day and 8 used, a batch of 3 is refused rather than split. Once none
    // are free, the 3 are paid in full and the used count stays.
    const int free = call.vipRow().fast_battle_num - used;
    if (free <= 0) return spend(call.player, CASH_PROP_ID, times * SweepRequest::kDiamonds);
    require(times <= free, ErrorCode::dailyLimit);
    used += times;
}

/// A sweep trains nobody, so it pays the heroes' experience in tonics: the largest that fit, and at least one.
void addTonics(const GameData& tables, Amount heroExp, std::vector<PropCount>& gifts) {
    // Goes from the last tonic to the first, so kExpPotionIds must run from smallest to largest.
    for (const Id tonic : kExpPotionIds | std::views::reverse) {
        const Amount value = tables.requireProp(tonic).value;
        // Only the smallest tonic rounds up, so no experience is lost. With tonics of 50, 100 and
        // 500, an amount of 630 gives one of each: the last 30 become (30 + 49) / 50 = 1. An
        // amount of 0 gives none.
        const Amount count = (tonic == kExpPotionIds.front() ? heroExp + value - 1 : heroExp) / value;
        if (count > 0) addCount(gifts, tonic, count);
        heroExp -= count * value;
    }
}

SweepRequest::Reply sweep(Call& call, const SweepRequest& request) {
    Player& player = call.player;
    require(request.num >= 1 && request.num <= SweepRequest::kMostSweeps, ErrorCode::badRequest);
    // The welfare week lends single sweeps to those without a VIP level; batches still need one.
    const bool lent = request.num == 1 && welfareWeekRuns(call);
    require(lent || player.vip >= (request.num > 1 ? SweepRequest::kBatchVipLevel : SweepRequest::kVipLevel),
            ErrorCode::vipTooLow);
    const PassRecord& record =
        found(findBy(player.pve_pass, &PassRecord::id, request.id).get(), ErrorCode::stageLocked);
    require(record.star >= kStarsPerStage, ErrorCode::needsThreeStars);
    const PassConfig& stage = call.tables.requirePass(record.id);
    // Checked for the whole batch before anything is paid.
    requireFightable(call, stage, request.num);
    player.openFight = 0;  // It was allowed on tries that this sweep may use up.
    payForSweeps(call, request.num);
    chargeWins(call, stage, request.num);

    // The energy is copied after chargeWins, so the reply shows what the sweeps left.
    SweepRequest::Reply reply{.energy = player.energy, .server_time = call.now, .energy_time = player.energy_time};
    std::vector<PropCount> gifts;
    for (int number = 0; number < request.num; ++number) {
        auto& shown = reply.prop_view.emplace_back(SweepRequest::Drops{number}).prop;
        for (const auto& [propId, num] : rollDrops(call, stage)) {
            addCount(gifts, propId, num);
            // Gold is shown as one sum and other drops per sweep, but gifts holds both and is what
            // gets granted.
            if (propId == GOLD_PROP_ID) {
                reply.gold += num;
            } else {
                shown.push_back({propId, num});
            }
        }
    }
    addTonics(call.tables, stage.hero_exp * request.num * kHeroesPaidInTonics, gifts);
    reply.prop_info = grant(call, gifts);
    reply.user_info = gainExperience(call, stage.user_exp * request.num);
    return reply;
}

EmptyReply buyEliteTries(Call& call, const BuyEliteTriesRequest& request) {
    const PassConfig& stage = found(call.tables.findPass(request.id), ErrorCode::stageLocked);
    // A stage without a record has no used tries to replace, so it is refused like one with tries
    // left.
    auto& tries = found(findBy(call.player.limit.pve_count, &PassLimitRecord::id, stage.id), ErrorCode::triesLeft);
    require(tries.num >= kEliteFightsPerDay, ErrorCode::triesLeft);
    require(tries.buynum < call.vipRow().hide_buy_num, ErrorCode::dailyLimit);
    // The count rises first, so the price is that of the purchase being made: the first asks for
    // number 1.
    spend(call.player, CASH_PROP_ID, extraFightsPrice(call.tables, ++tries.buynum, stage));
    // Restores the day's full number of tries, as the used count starts over.
    tries.num = 0;
    return {};
}

}  // namespace

void addCampaignRoutes(Routes& routes) {
    routes.add(claimStarBox);
    routes.add(sweep);
    routes.add(buyEliteTries);
}

}  // namespace velmora::server
